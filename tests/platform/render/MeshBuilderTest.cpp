/*
 * Checks the geometry that MeshBuilder produces without drawing anything. A shared table pairs
 * freshly built shapes with the triangle count each should have and with whether it encloses a
 * volume. The tests walk that table to check counts, size, edges and facing, and use the closed
 * flag to choose which rule applies. A shape added to the table is therefore held to all of these
 * rules at once.
 */
#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

using namespace engine;

namespace {

struct Case {
    const char* name;
    Mesh mesh;
    bool closed;
    std::size_t triangles;
};

// The counts follow from the arguments. The sphere has 16 triangles in each of two polar fans and
// 8 bands of 16 quads between them, so 32 + 256 = 288. Each of the cylinder's 16 segments gives
// two side triangles and one on each cap, hence 16 * 4.
std::vector<Case> cases() {
    return {{"box", MeshBuilder::box(), true, 12},
            {"sphere", MeshBuilder::sphere(16, 10), true, 16 * 2 + 16 * 8 * 2},
            {"capsule", MeshBuilder::capsule(2.0f, 12, 4), true, 12 * 2 + 12 * 7 * 2},
            {"cylinder", MeshBuilder::cylinder(16), true, 16 * 4},
            {"cone", MeshBuilder::cone(16), true, 16 * 2},
            {"plane", MeshBuilder::plane(), false, 2},
            {"disc", MeshBuilder::disc(16), false, 16}};
}

// Positions welded on a fine grid, so that seam copies count as one point.
using Key = std::tuple<long, long, long>;
// Rounds to the nearest ten-thousandth, so 0.5 and 0.4999999 both become 5000. Detail finer than
// that would fall together into one key.
Key weld(const Vec3& p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

} // namespace

TEST(MeshBuilder, ShapesHaveTheirTriangleCountsAndUnitNormals) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Mesh& m = c.mesh;
        ASSERT_EQ(m.positions.size(), m.normals.size());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        EXPECT_EQ(m.indices.size() / 3, c.triangles);
        for (const Vec3& n : m.normals) {
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
        }
        // An index past the end would make the other tests read outside the positions.
        for (uint32_t i : m.indices) {
            ASSERT_LT(i, m.positions.size());
        }
    }
}

TEST(MeshBuilder, ShapesFitTheUnitBox) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        Vec3 lo(1e9f), hi(-1e9f);
        for (const Vec3& p : c.mesh.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // The capsule was built 2.0 tall; the open shapes are flat, so their height is zero.
        float height = std::string(c.name) == "capsule" ? 2.0f : 1.0f;
        if (!c.closed) {
            height = 0.0f;
        }
        EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-4f);
        EXPECT_NEAR(hi.z - lo.z, 1.0f, 0.02f); // a 16-sided ring is a little narrower across z
        EXPECT_NEAR(hi.y - lo.y, height, 1e-4f);
        EXPECT_NEAR(hi.y + lo.y, 0.0f, 1e-4f);
    }
}

// Every edge of a closed shape is shared by exactly two triangles running it in opposite
// directions: no holes at the seams, the poles or the cap rims, and consistent winding.
TEST(MeshBuilder, ClosedShapesAreWatertightAndConsistentlyWound) {
    for (const Case& c : cases()) {
        if (!c.closed) {
            continue;
        }
        SCOPED_TRACE(c.name);
        const Mesh& m = c.mesh;
        std::map<std::pair<Key, Key>, int> directed;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            for (int e = 0; e < 3; ++e) {
                Key a = weld(m.positions[m.indices[t + e]]);
                // The remainder wraps the last corner to the first, giving edges 0-1, 1-2 and 2-0.
                Key b = weld(m.positions[m.indices[t + (e + 1) % 3]]);
                ASSERT_NE(a, b) << "degenerate triangle " << t / 3;
                directed[{a, b}]++;
            }
        }
        for (const auto& [edge, n] : directed) {
            EXPECT_EQ(n, 1) << "edge used twice in one direction";
            // The reverse edge is a key of the same map, so its own turn in the loop checks that
            // it too occurs once.
            auto back = directed.find({edge.second, edge.first});
            EXPECT_TRUE(back != directed.end()) << "open edge";
        }
    }
}

// Faces point away from the centre and agree with their vertex normals, so lighting and
// back-face culling see the outside.
TEST(MeshBuilder, TrianglesFaceOutwards) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Mesh& m = c.mesh;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                 d = m.positions[m.indices[t + 2]];
            // Left unnormalised, since just the sign of the dot products matters.
            Vec3 face = glm::cross(b - a, d - a);
            Vec3 centroid = (a + b + d) / 3.0f;
            if (!c.closed) {
                // A flat shape at height zero has centroids in its own plane, so the test against
                // the centroid would give zero; facing up is checked instead.
                EXPECT_GT(face.y, 0.0f);
            } else {
                EXPECT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << t / 3;
            }
            Vec3 n =
                m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
            EXPECT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST(MeshBuilder, NamesRoundTripAndUnknownNamesAreRefused) {
    for (MeshKind k : {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder,
                       MeshKind::Plane, MeshKind::Cone, MeshKind::Disc}) {
        EXPECT_EQ(MeshBuilder::kindFromName(MeshBuilder::nameOf(k)), k);
    }
    EXPECT_FALSE(MeshBuilder::kindFromName("teapot"));
    EXPECT_FALSE(MeshBuilder::kindFromName("Box"));
}
