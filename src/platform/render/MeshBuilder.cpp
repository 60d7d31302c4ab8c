#include "platform/render/MeshBuilder.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// One point of a profile revolved about the y axis: distance from the axis, height, and the
// normal's radial and vertical parts.
struct ProfilePoint {
    float radius;
    float y;
    float normalRadial;
    float normalY;
};

// A run of profile points joined by bands of quads; a shape with hard edges (the rim of a cap)
// is several strips, so the edge has two normals.
using Strip = std::vector<ProfilePoint>;

// Revolves strips that run from the top of the shape down; rings of radius 0 close to a point.
Mesh lathe(const std::vector<Strip>& strips, int segments) {
    Mesh m;
    for (const Strip& strip : strips) {
        auto base = static_cast<uint32_t>(m.positions.size());
        for (const ProfilePoint& p : strip) {
            for (int s = 0; s <= segments; ++s) {
                float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
                float c = std::cos(phi), sn = std::sin(phi);
                m.positions.emplace_back(p.radius * c, p.y, p.radius * sn);
                m.normals.push_back(
                    glm::normalize(Vec3(p.normalRadial * c, p.normalY, p.normalRadial * sn)));
            }
        }
        auto row = static_cast<uint32_t>(segments + 1);
        for (std::size_t i = 0; i + 1 < strip.size(); ++i) {
            bool upperIsPoint = strip[i].radius == 0.0f;
            bool lowerIsPoint = strip[i + 1].radius == 0.0f;
            for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
                uint32_t a = base + static_cast<uint32_t>(i) * row + s;
                uint32_t b = a + 1;
                uint32_t d = a + row;
                uint32_t c = d + 1;
                if (!upperIsPoint) {
                    m.indices.insert(m.indices.end(), {a, b, c});
                }
                if (!lowerIsPoint) {
                    m.indices.insert(m.indices.end(), {a, c, d});
                }
            }
        }
    }
    return m;
}

// Points of a half circle of radius 0.5 from angle theta0 to theta1 (0 = top), raised by dy.
void arc(Strip& out, float theta0, float theta1, int steps, float dy) {
    for (int i = 0; i <= steps; ++i) {
        float t = theta0 + (theta1 - theta0) * static_cast<float>(i) / static_cast<float>(steps);
        float r = std::sin(t), y = std::cos(t);
        // The poles are exact so that the ring closes to a point.
        if (i == 0 && theta0 == 0.0f) {
            r = 0.0f;
        }
        if (i == steps && theta1 == kPi) {
            r = 0.0f;
        }
        out.push_back({0.5f * r, 0.5f * y + dy, r, y});
    }
}

} // namespace

std::optional<MeshKind> MeshBuilder::kindFromName(std::string_view name) {
    for (MeshKind k : {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder,
                       MeshKind::Plane, MeshKind::Cone, MeshKind::Disc}) {
        if (name == nameOf(k)) {
            return k;
        }
    }
    return std::nullopt;
}

const char* MeshBuilder::nameOf(MeshKind kind) {
    switch (kind) {
    case MeshKind::Box:
        return "box";
    case MeshKind::Sphere:
        return "sphere";
    case MeshKind::Capsule:
        return "capsule";
    case MeshKind::Cylinder:
        return "cylinder";
    case MeshKind::Plane:
        return "plane";
    case MeshKind::Cone:
        return "cone";
    case MeshKind::Disc:
        return "disc";
    }
    return "box";
}

Mesh MeshBuilder::box() {
    // Each face: its normal n and two edge directions u, v with u x v = n.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    Mesh m;
    for (const auto& f : faces) {
        Vec3 n = f[0], u = f[1], v = f[2];
        auto base = static_cast<uint32_t>(m.positions.size());
        for (Vec2 k : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
            m.positions.push_back(0.5f * (n + k.x * u + k.y * v));
            m.normals.push_back(n);
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return m;
}

Mesh MeshBuilder::sphere(int segments, int rings) {
    Strip s;
    arc(s, 0.0f, kPi, rings, 0.0f);
    return lathe({s}, segments);
}

Mesh MeshBuilder::capsule(float height, int segments, int ringsPerEnd) {
    float half = std::fmax(0.0f, (height - 1.0f) * 0.5f);
    Strip s;
    arc(s, 0.0f, kPi * 0.5f, ringsPerEnd, half);
    // The straight side is one band from the top equator to the bottom one.
    arc(s, kPi * 0.5f, kPi, ringsPerEnd, -half);
    return lathe({s}, segments);
}

Mesh MeshBuilder::cylinder(int segments) {
    Strip top{{0.0f, 0.5f, 0.0f, 1.0f}, {0.5f, 0.5f, 0.0f, 1.0f}};
    Strip side{{0.5f, 0.5f, 1.0f, 0.0f}, {0.5f, -0.5f, 1.0f, 0.0f}};
    Strip bottom{{0.5f, -0.5f, 0.0f, -1.0f}, {0.0f, -0.5f, 0.0f, -1.0f}};
    return lathe({top, side, bottom}, segments);
}

Mesh MeshBuilder::cone(int segments) {
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    Strip side{{0.0f, 0.5f, 1.0f, 0.5f}, {0.5f, -0.5f, 1.0f, 0.5f}};
    Strip bottom{{0.5f, -0.5f, 0.0f, -1.0f}, {0.0f, -0.5f, 0.0f, -1.0f}};
    return lathe({side, bottom}, segments);
}

Mesh MeshBuilder::plane() {
    Mesh m;
    const Vec3 n{0, 1, 0}, u{0, 0, 1}, v{1, 0, 0};
    for (Vec2 k : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        m.positions.push_back(0.5f * (k.x * u + k.y * v));
        m.normals.push_back(n);
    }
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

Mesh MeshBuilder::disc(int segments) {
    Strip face{{0.0f, 0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.0f, 1.0f}};
    return lathe({face}, segments);
}

Mesh MeshBuilder::build(MeshKind kind, float capsuleHeight) {
    switch (kind) {
    case MeshKind::Box:
        return box();
    case MeshKind::Sphere:
        return sphere();
    case MeshKind::Capsule:
        return capsule(capsuleHeight);
    case MeshKind::Cylinder:
        return cylinder();
    case MeshKind::Plane:
        return plane();
    case MeshKind::Cone:
        return cone();
    case MeshKind::Disc:
        return disc();
    }
    return box();
}

} // namespace engine
