/*
 * Turns a collider's description and its object's world scale into a Bullet shape, an offset for
 * its centre and a volume. Radii and box edges are first checked, with a warning and a fallback
 * for bad values, then scaled and held to a minimum extent. The volume comes from these final
 * dimensions, and buildBody uses it to weight the centre of mass.
 */
#include "platform/physics/ColliderShapes.h"

#include "platform/core/Log.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {
namespace {

// Smallest radius or edge a shape is built with, in units.
constexpr float kMinExtent = 0.01f;
// Bullet's default box margin, shrunk for boxes thinner than it.
constexpr float kBoxMargin = 0.04f;

const char* kindName(ShapeKind k) {
    switch (k) {
    case ShapeKind::Sphere:
        return "SphereCollider";
    case ShapeKind::Box:
        return "BoxCollider";
    case ShapeKind::Capsule:
        return "CapsuleCollider";
    }
    return "Collider";
}

// A data value that must be positive: warns and falls back when it is not.
float positive(float v, const char* what, ShapeKind kind, std::string_view objectName) {
    if (std::isfinite(v) && v > 0.0f) {
        return v;
    }
    Log::warning(std::string(kindName(kind)) + " on \"" + std::string(objectName) + "\": " + what +
                 " " + std::to_string(v) + " is not a positive number; using " +
                 std::to_string(kMinExtent));
    // Callers still apply the scale to this fallback: under a scale of 5 a bad radius ends up as
    // 0.05.
    return kMinExtent;
}

// Scale factors: a zero scale gives the smallest shape, a mirrored one its absolute size.
float scaleOf(float s) {
    return std::isfinite(s) ? std::max(std::abs(s), 1e-6f) : 1.0f;
}

float clampExtent(float v) {
    return std::max(v, kMinExtent);
}

} // namespace

ColliderShape buildColliderShape(const ShapeDesc& desc, const Vec3& lossyScale,
                                 std::string_view objectName) {
    Vec3 s(scaleOf(lossyScale.x), scaleOf(lossyScale.y), scaleOf(lossyScale.z));
    ColliderShape out;
    Vec3 center = desc.center;
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::warning(std::string(kindName(desc.kind)) + " on \"" + std::string(objectName) +
                     "\": center is not a number; using the object's origin");
        center = Vec3(0.0f);
    }
    // Uses the signed scale, unlike the sizes: on a mirrored object the centre moves to the other
    // side while the shape keeps a positive size.
    out.offset = center * Vec3(lossyScale.x, lossyScale.y, lossyScale.z);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (desc.kind) {
    case ShapeKind::Sphere: {
        // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 under scale (1, 3,
        // 2) gives 1.5.
        float r = clampExtent(positive(desc.size.x, "radius", desc.kind, objectName) *
                              std::max({s.x, s.y, s.z}));
        out.shape = std::make_unique<btSphereShape>(r);
        out.volume = 4.0f / 3.0f * pi * r * r * r;
        break;
    }
    case ShapeKind::Box: {
        Vec3 size(positive(desc.size.x, "size x", desc.kind, objectName),
                  positive(desc.size.y, "size y", desc.kind, objectName),
                  positive(desc.size.z, "size z", desc.kind, objectName));
        Vec3 half = glm::max(size * s, Vec3(kMinExtent)) * 0.5f;
        auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
        // Keeps the margin within half of the thinnest half extent: a half extent of 0.05 gets
        // 0.025, and from 0.08 upwards the margin stays 0.04.
        box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
        out.shape = std::move(box);
        out.volume = 8.0f * half.x * half.y * half.z;
        break;
    }
    case ShapeKind::Capsule: {
        int dir = desc.direction;
        if (dir < 0 || dir > 2) {
            Log::warning("CapsuleCollider on \"" + std::string(objectName) + "\": direction " +
                         std::to_string(dir) + " is not 0, 1 or 2; using 1 (y)");
            dir = 1;
        }
        float radius = positive(desc.size.x, "radius", desc.kind, objectName);
        float height = desc.size.y;
        // Zero passes without a warning and also ends as a sphere, since the cylinder length below
        // is clamped to 0.
        if (!std::isfinite(height) || height < 0.0f) {
            Log::warning("CapsuleCollider on \"" + std::string(objectName) + "\": height " +
                         std::to_string(height) + " is negative; using a sphere");
            height = 0.0f;
        }
        float along = s[dir];
        // The two axes other than dir, found by wrapping round: dir 2 gives 0 and 1. The larger
        // scale sets the radius, as the cross-section must stay round.
        float across = std::max(s[(dir + 1) % 3], s[(dir + 2) % 3]);
        float r = clampExtent(radius * across);
        // The height includes both caps; a shorter capsule is a sphere.
        float cylinder = std::max(height * along - 2.0f * r, 0.0f);
        // Bullet takes the length between the cap centres, not the full height: height 2 with
        // radius 0.5 at scale 1 passes 1.
        if (dir == 0) {
            out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        } else if (dir == 1) {
            out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        } else {
            out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        }
        // Cylinder plus the two caps, which together make one sphere: r 0.5 and cylinder 1 give
        // about 1.31.
        out.volume = pi * r * r * (cylinder + 4.0f / 3.0f * r);
        break;
    }
    }
    return out;
}

} // namespace engine
