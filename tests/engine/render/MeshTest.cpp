// Built-in meshes: every face points outwards (the renderer culls back faces, so a wrong winding
// makes surfaces vanish), bounds match the shape, and bad shapes are refused.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

using namespace Engine;

namespace {

void ExpectOutwardFaces(const Mesh& mesh) {
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    int wrong = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const glm::vec3 face =
            glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        const glm::vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        if (glm::length(face) > 1e-7f && glm::dot(face, normal) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << mesh.name;
}

void ExpectBounds(const Mesh& mesh, glm::vec3 min, glm::vec3 max) {
    const float eps = 1e-4f;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(mesh.LocalBounds().Min()[k], min[k], eps) << mesh.name << " axis " << k;
        EXPECT_NEAR(mesh.LocalBounds().Max()[k], max[k], eps) << mesh.name << " axis " << k;
    }
}

}  // namespace

TEST(MeshTest, BuiltInShapesFaceOutwardsWithMatchingBounds) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        glm::vec3 min, max;
    };
    const Case cases[] = {
        {Mesh::Box({2, 1, 4}), {-1, -0.5f, -2}, {1, 0.5f, 2}},
        {Mesh::Sphere(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {Mesh::Cylinder(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {Mesh::Quad({2, 3}), {-1, -1.5f, 0}, {1, 1.5f, 0}},
        // A quarter ring from +x (0 degrees) round to -z (90 degrees).
        {Mesh::RingSector({0.5f, 1.5f, 0, 90, 0.4f, 0}), {0, -0.2f, -1.5f}, {1.5f, 0.2f, 0}},
        // A pie slice and a whole ring.
        {Mesh::RingSector({0.0f, 1.0f, 0, 90, 0.2f, 0}), {0, -0.1f, -1}, {1, 0.1f, 0}},
        {Mesh::RingSector({0.5f, 1.0f, 0, 360, 0.2f, 0}), {-1, -0.1f, -1}, {1, 0.1f, 1}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.mesh);
        ExpectOutwardFaces(*c.mesh);
        ExpectBounds(*c.mesh, c.min, c.max);
    }
}

TEST(MeshTest, TwelvePiecesOfAPlatformTileTheRing) {
    // Pieces of one platform share edges: the end of one is the start of the next.
    float area = 0;
    for (int i = 0; i < 12; ++i) {
        auto piece = Mesh::RingSector({0.6f, 2.0f, i * 30.0f, (i + 1) * 30.0f, 0.3f, 0});
        ASSERT_TRUE(piece);
        for (size_t t = 0; t < piece->indices.size(); t += 3) {
            const auto& p = piece->positions;
            const glm::vec3 a = p[piece->indices[t]], b = p[piece->indices[t + 1]],
                            c = p[piece->indices[t + 2]];
            if (a.y > 0.14f && b.y > 0.14f && c.y > 0.14f)
                area += 0.5f * glm::length(glm::cross(b - a, c - a));
        }
    }
    // Facets cut a little off the circle: within 1% of the annulus.
    const float annulus = 3.14159265f * (2.0f * 2.0f - 0.6f * 0.6f);
    EXPECT_NEAR(area, annulus, annulus * 0.01f);
}

TEST(MeshTest, ShapesWithoutVolumeAreRefused) {
    Log::SetEchoToStderr(false);
    EXPECT_FALSE(Mesh::RingSector({1.0f, 1.0f, 0, 30, 0.3f, 0}));   // outer == inner
    EXPECT_FALSE(Mesh::RingSector({0.5f, 1.0f, 30, 30, 0.3f, 0}));  // empty sweep
    EXPECT_FALSE(Mesh::RingSector({0.5f, 1.0f, 0, 30, 0.0f, 0}));   // flat
    Log::SetEchoToStderr(true);
}

TEST(MeshTest, ResourceNamesBuildShapes) {
    Log::SetEchoToStderr(false);
    auto sector = Mesh::ReadResource("builtin/ringSector(0.5,1.5,0,30,0.3)");
    ASSERT_TRUE(sector);
    EXPECT_NEAR(sector->LocalBounds().Size().y, 0.3f, 1e-5f);
    EXPECT_TRUE(Mesh::ReadResource("builtin/box"));
    EXPECT_FALSE(Mesh::ReadResource("builtin/ringSector(0.5,1.5,0,30"));
    EXPECT_FALSE(Mesh::ReadResource("builtin/teapot"));
    Log::SetEchoToStderr(true);
}
