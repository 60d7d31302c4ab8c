/*
 * Turns the bursts and trails of active objects into plain triangles each frame and draws them all
 * with one call. render() clears the shared vertex list, lets addBurst() and addTrail() append to
 * it, then uploads the whole list and draws it. init() has to succeed first: while there is no
 * buffer, render() returns at once.
 */
#include "platform/render/gl/ParticleRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Trail.h"
#include "platform/render/gl/Shaders.h"
#include "platform/render/gl/StreamingVertices.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Air drag per second: confetti slows quickly and drifts down.
constexpr float kDrag = 1.6f;
// The share of its life over which a particle fades out.
constexpr float kFadeShare = 0.3f;
// Three floats of position and four of colour; the layout given in init() and both vertex inserts
// must agree with it.
constexpr int kFloatsPerVertex = 7;
constexpr int kMaxParticlesPerBurst = 2000;

// A repeatable number in [0, 1) from a particle's index and a salt.
float hash01(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Dropping 8 bits leaves 24, which a float holds exactly, so the largest result is 16777215 /
    // 16777216, still below 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

} // namespace

ParticleRenderer::~ParticleRenderer() {
    if (buffer_) {
        gl::DeleteBuffers(1, &buffer_);
        gl::DeleteVertexArrays(1, &vao_);
    }
}

bool ParticleRenderer::init(bool gles) {
    if (!program_.build("particles", shaders::kParticleVertex, shaders::kParticleFragment, gles)) {
        return false;
    }
    makeStreamingVertices(vao_, buffer_, 3, 4);
    return true;
}

void ParticleRenderer::addBurst(const ParticleBurst& burst, Vec3 right, Vec3 up) {
    float age = burst.age();
    Vec3 origin = burst.transform().position();
    int count = std::min(burst.count, kMaxParticlesPerBurst);
    auto salt = static_cast<uint32_t>(burst.gameObject().sequence());
    float decay = std::exp(-kDrag * age);
    for (int i = 0; i < count; ++i) {
        auto n = static_cast<uint32_t>(i);
        // Lives span 60 to 100 percent of the burst's: a lifetime of 2 gives 1.2 up to just under
        // 2, so particles don't vanish together.
        float life = burst.lifetime * (0.6f + 0.4f * hash01(n, salt));
        if (age >= life) {
            continue;
        }
        // Mostly upwards, spread all round.
        float turn = 6.2831853f * hash01(n, salt + 1);
        // This is the y of a unit direction, and the horizontal part takes what length remains: a
        // rise of 0.6 leaves 0.8 across.
        float rise = 0.35f + 0.65f * hash01(n, salt + 2);
        float across = std::sqrt(std::max(0.0f, 1.0f - rise * rise));
        Vec3 dir(across * std::cos(turn), rise, across * std::sin(turn));
        Vec3 v0 = dir * burst.speed * (0.5f + 0.5f * hash01(n, salt + 3));
        // Launch slowed by drag, and a fall at the drag's terminal speed.
        Vec3 p = origin + v0 * (1.0f - decay) / kDrag;
        // Velocity decays exponentially, so both terms are its exact integral over the age. At age
        // 0 the decay is 1 and the particle sits at the origin; a gravity of 8 tends towards a
        // fall speed of 8 / 1.6 = 5.
        float fallSpeed = burst.gravity / kDrag;
        p.y -= fallSpeed * (age - (1.0f - decay) / kDrag);

        float spin = 6.2831853f * hash01(n, salt + 4) + age * (4.0f + 6.0f * hash01(n, salt + 5));
        // Squeezes one axis between 0.15 and 1.15 of its size, which looks like tumbling although
        // the square faces the camera; the 0.15 keeps it from shrinking to a line.
        float flutter = std::fabs(std::cos(age * (5.0f + 5.0f * hash01(n, salt + 6)))) + 0.15f;
        float half = 0.5f * burst.size;
        Vec3 a = (right * std::cos(spin) + up * std::sin(spin)) * half;
        Vec3 b = (-right * std::sin(spin) + up * std::cos(spin)) * half * flutter;

        Vec4 color = burst.colors.empty()
                         ? Vec4(1.0f)
                         : burst.colors[static_cast<std::size_t>(i) % burst.colors.size()];
        float left = life - age;
        // With a life of 2 the fade covers the last 0.6, so a particle with 0.3 left has half its
        // alpha.
        color.w *= std::min(1.0f, left / (kFadeShare * life));
        const Vec3 corners[6] = {p - a - b, p + a - b, p + a + b, p - a - b, p + a + b, p - a + b};
        for (const Vec3& c : corners) {
            vertices_.insert(vertices_.end(), {c.x, c.y, c.z, color.x, color.y, color.z, color.w});
        }
    }
}

void ParticleRenderer::addTrail(const Trail& trail, Vec3 cameraPos) {
    const auto& points = trail.points();
    // Written as a negation so that a NaN lifetime is turned away too, before it is used as a
    // divisor.
    if (points.empty() || !(trail.lifetime > 0.0f)) {
        return;
    }
    double now = trail.engine().time().time();
    // Oldest first, then the head; each point's share of life left narrows and fades it.
    std::vector<std::pair<Vec3, float>>& line = line_;
    line.clear();
    for (const Trail::Point& p : points) {
        float left = 1.0f - static_cast<float>(now - p.time) / trail.lifetime;
        line.emplace_back(p.position, std::clamp(left, 0.0f, 1.0f));
    }
    line.emplace_back(trail.head(), 1.0f);
    // Gives half the ribbon's width at a point, at right angles to both the local direction and
    // the line to the camera. The direction runs between the point's neighbours, clamped at the
    // ends, and adjoining segments get the same answer for a shared point, so the joints stay
    // closed. Where no direction can be found, as when the ribbon points straight at the camera,
    // the width is zero instead of a division by zero.
    auto side = [&](std::size_t i) {
        Vec3 along = line[std::min(i + 1, line.size() - 1)].first - line[i > 0 ? i - 1 : 0].first;
        Vec3 across = glm::cross(along, cameraPos - line[i].first);
        float len = glm::length(across);
        return len > 1e-6f ? across / len * (0.5f * trail.width * line[i].second) : Vec3(0.0f);
    };
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        Vec3 a = line[i].first, b = line[i + 1].first;
        Vec3 sa = side(i), sb = side(i + 1);
        Vec4 ca = trail.color, cb = trail.color;
        // Alpha falls with the square of the life left while width falls linearly: at 0.5 the
        // ribbon is half as wide and a quarter as opaque.
        ca.w *= line[i].second * line[i].second;
        cb.w *= line[i + 1].second * line[i + 1].second;
        const std::pair<Vec3, Vec4> corners[6] = {{a - sa, ca}, {b - sb, cb}, {b + sb, cb},
                                                  {a - sa, ca}, {b + sb, cb}, {a + sa, ca}};
        for (const auto& [p, c] : corners) {
            vertices_.insert(vertices_.end(), {p.x, p.y, p.z, c.x, c.y, c.z, c.w});
        }
    }
}

void ParticleRenderer::render(Engine& engine, const Mat4& viewProj, Vec3 cameraRight, Vec3 cameraUp,
                              Vec3 cameraPos, Vec3 fogColor, Vec2 fogRange) {
    if (!buffer_) {
        return;
    }
    vertices_.clear();
    for (GameObject* o : engine.objects()) {
        if (!o->activeInHierarchy()) {
            continue;
        }
        for (const auto& c : o->components()) {
            if (!c->enabled()) {
                continue;
            }
            if (auto* b = dynamic_cast<ParticleBurst*>(c.get()); b && b->playing()) {
                addBurst(*b, cameraRight, cameraUp);
            } else if (auto* t = dynamic_cast<Trail*>(c.get())) {
                addTrail(*t, cameraPos);
            }
        }
    }
    if (vertices_.empty()) {
        return;
    }
    program_.use();
    program_.set("uViewProj", viewProj);
    program_.set("uCameraPos", cameraPos);
    program_.set("uFogColor", fogColor);
    program_.set("uFogRange", fogRange);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Replaces the whole store with one of the list's size, so no capacity has to be tracked
    // between frames.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                   vertices_.data(), GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
}

} // namespace engine
