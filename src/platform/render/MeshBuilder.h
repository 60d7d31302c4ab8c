#pragma once
// The primitive shapes every visual of the game is made of, generated as triangle lists with
// smooth normals. Unit shapes centred on the origin (the plane and the disc lie in xz at y = 0); a
// MeshRenderer scales them to its size. Triangles wind counter-clockwise seen from outside, in
// the usual right-handed cross product: (b - a) x (c - a) points out of the shape.
#include "platform/core/Math.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane, Cone, Disc };

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;     // unit length, one per position
    std::vector<uint32_t> indices; // three per triangle
};

class MeshBuilder {
public:
    // "box", "sphere", "capsule", "cylinder", "plane", "cone", "disc"; empty for any other name.
    static std::optional<MeshKind> kindFromName(std::string_view name);
    static const char* nameOf(MeshKind kind);

    // Edge 1.
    static Mesh box();
    // Diameter 1.
    static Mesh sphere(int segments = 16, int rings = 10);
    // Diameter 1, total height `height` (at least 1), hemispheres at both ends.
    static Mesh capsule(float height, int segments = 16, int ringsPerEnd = 4);
    // Diameter 1, height 1, flat caps.
    static Mesh cylinder(int segments = 16);
    // Base diameter 1 at y = -0.5, apex at y = 0.5.
    static Mesh cone(int segments = 16);
    // 1 x 1 in xz, facing +y.
    static Mesh plane();
    // Diameter 1 in xz, facing +y: a mark on the ground, one-sided so that it lights as the
    // ground does also where both sides are drawn (see-through parts).
    static Mesh disc(int segments = 24);
    // The shape of `kind` with the builder's default detail; a capsule of height `height`.
    static Mesh build(MeshKind kind, float capsuleHeight = 2.0f);
};

} // namespace engine
