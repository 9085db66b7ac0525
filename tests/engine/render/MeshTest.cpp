/*
 * Builds each shape of the table at the end and checks its geometry: outward winding that agrees
 * with the normals, edges that close up, and size and position. Each test makes its mesh afresh,
 * and the row's closed flag selects what is expected of it. A new shape needs only a row, but it
 * must be convex around its centre and centred on the origin, because the checks rely on both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

struct MakerCase {
    const char* name;
    // A function and not a finished mesh, so that the shape is built inside the test that examines
    // it.
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 extent;  // expected size of the bounding box; negative: not checked
    bool closed;
};

// Rounds a position to ten-thousandths, so corners stored several times with different normals, or
// off by a rounding error, get the same key: 0.5 and 0.500001 both become 5000.
std::tuple<long, long, long> Weld(const glm::vec3& p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

class MeshMakers : public ::testing::TestWithParam<MakerCase> {};

TEST_P(MeshMakers, TrianglesFaceOutwardAndAgreeWithNormals) {
    const auto m = GetParam().make();
    // These two checks keep the loop's t + 1 and t + 2 inside the index list, and stop an empty
    // mesh from passing unexamined.
    ASSERT_FALSE(m->indices.empty());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    for (const Vertex& v : m->vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        ASSERT_LT(m->indices[t], m->vertices.size());
        ASSERT_LT(m->indices[t + 1], m->vertices.size());
        ASSERT_LT(m->indices[t + 2], m->vertices.size());
        const Vertex& a = m->vertices[m->indices[t]];
        const Vertex& b = m->vertices[m->indices[t + 1]];
        const Vertex& c = m->vertices[m->indices[t + 2]];
        // The cross product's direction follows the order a, b, c, so swapping two corners turns
        // it round. Its length is twice the triangle's area, so nearly zero means a collapsed
        // triangle.
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(n), 1e-7f) << "degenerate triangle " << t / 3;
        const glm::vec3 centroid = (a.position + b.position + c.position) / 3.f;
        // Every shape here is convex around its centre (the plane: its centre is below the face).
        const glm::vec3 centre = GetParam().closed ? m->boundsCenter() : m->boundsCenter() - glm::vec3(0, 1, 0);
        // A flat plane's centre lies in the face itself, where this product would be 0; measured
        // from a point 1 lower, facing up counts as outward.
        EXPECT_GT(glm::dot(n, centroid - centre), 0.f) << "triangle " << t / 3 << " faces inwards";
        for (const Vertex* v : {&a, &b, &c})
            EXPECT_GT(glm::dot(glm::normalize(n), v->normal), 0.f) << "normal against the winding, triangle " << t / 3;
    }
}

TEST_P(MeshMakers, ClosedShapesHaveEveryEdgeSharedOnceEachWay) {
    const auto m = GetParam().make();
    // Counts directed edges, start to end. Two neighbours wound alike run along their common edge
    // in opposite directions, so a closed mesh has each edge once as a to b and once as b to a.
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (size_t t = 0; t < m->indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const auto a = Weld(m->vertices[m->indices[t + k]].position);
            // The remainder closes the triangle: for k = 2 the edge runs from the third corner
            // back to the first.
            const auto b = Weld(m->vertices[m->indices[t + (k + 1) % 3]].position);
            ++edges[{a, b}];
        }
    int open = 0;
    for (const auto& [e, n] : edges) {
        EXPECT_EQ(n, 1) << "an edge used twice the same way: two triangles wound against each other";
        // An edge without its reverse has a triangle on one side only. The plane must have some,
        // along its rim.
        if (!edges.count({e.second, e.first})) ++open;
    }
    if (GetParam().closed)
        EXPECT_EQ(open, 0);
    else
        EXPECT_GT(open, 0);
}

TEST_P(MeshMakers, BoundsMatchTheRequestedSize) {
    const auto m = GetParam().make();
    // Starts inside out, so the first vertex replaces both corners.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const Vertex& v : m->vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        // The bounding sphere must hold every vertex, with a little room for rounding.
        EXPECT_LE(glm::length(v.position - m->boundsCenter()), m->boundsRadius() + 1e-5f);
    }
    const glm::vec3 e = GetParam().extent;
    for (int axis = 0; axis < 3; ++axis) {
        if (e[axis] >= 0.f) {
            EXPECT_NEAR(hi[axis] - lo[axis], e[axis], 1e-3f) << "axis " << axis;
        }
    }
    EXPECT_NEAR(glm::length(m->boundsCenter()), 0.f, 1e-4f);
}

// Coarse shapes are smaller than their radius suggests. The sphere with 6 segments and 3 rings has
// its widest rings 60 degrees from the poles, with radius 0.866: that is 1.732 across the
// hexagon's corners and 1.5 across its flats. The capsule of height 1 and radius 0.5 has no
// straight part left, and the box with rounding radius 2 must still measure 1 each way.
INSTANTIATE_TEST_SUITE_P(
    Makers, MeshMakers,
    ::testing::Values(
        MakerCase{"UnitBox", [] { return meshes::Box(); }, {1, 1, 1}, true},
        MakerCase{"LongBox", [] { return meshes::Box({2, 0.5f, 6}); }, {2, 0.5f, 6}, true},
        MakerCase{"Sphere", [] { return meshes::Sphere(); }, {1, 1, 1}, true},
        MakerCase{"CoarseFlatSphere", [] { return meshes::Sphere(1.f, 6, 3, Shading::Flat); }, {1.7320508f, 2, 1.5f}, true},
        MakerCase{"Capsule", [] { return meshes::Capsule(); }, {1, 2, 1}, true},
        MakerCase{"CapsuleAsBall", [] { return meshes::Capsule(0.5f, 1.f, 8, 3); }, {1, 1, 1}, true},
        MakerCase{"Cylinder", [] { return meshes::Cylinder(); }, {1, 2, 1}, true},
        MakerCase{"FlatCylinder", [] { return meshes::Cylinder(1.f, 0.2f, 6, Shading::Flat); }, {2, 0.2f, 1.7320508f}, true},
        MakerCase{"RoundedBox", [] { return meshes::RoundedBox({2, 1, 3}, 0.2f); }, {2, 1, 3}, true},
        MakerCase{"RoundedBoxAllRound", [] { return meshes::RoundedBox({1, 1, 1}, 2.f, 2); }, {1, 1, 1}, true},
        MakerCase{"FlattenedRoundedBox", [] { return meshes::Flatten(*meshes::RoundedBox({1, 2, 1}, 0.3f)); }, {1, 2, 1}, true},
        MakerCase{"Plane", [] { return meshes::Plane(); }, {10, 0, 10}, false},
        MakerCase{"DividedPlane", [] { return meshes::Plane({3, 6}, 4); }, {3, 0, 6}, false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine
