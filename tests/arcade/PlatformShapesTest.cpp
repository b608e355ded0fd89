// Platform meshes built from outlines: every shape's pieces, the outline builder's bounds and its
// refusals, and which mesh a piece draws while its platform is whole and once it flies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "arcade/CameraController.h"
#include "arcade/PlatformShapes.h"
#include "arcade/StackController.h"
#include "arcade/StackPartController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineMesh.h"
#include "support/EngineFixture.h"

TEST(PlatformShapesTest, EveryShapeIsItsPieceCountOfSolidSectorsAroundThePillar) {
    // Indexed by value - 1, so a new stack type needs an entry here, or the loop reads past the
    // end.
    const int expectedPieces[] = {4, 4, 4, 6, 6, 12, 12, 12, 12, 12};
    for (int value = kFirstStackType; value <= kLastStackType; ++value) {
        const StackType type = StackType(value);
        const PlatformShape shape = ShapeOf(type);
        EXPECT_EQ(shape.pieceCount, expectedPieces[value - 1]) << value;
        auto meshes = BuildPieceMeshes(type);
        ASSERT_EQ(int(meshes.size()), shape.pieceCount) << value;
        for (auto& mesh : meshes) {
            ASSERT_NE(mesh, nullptr) << value;
            EXPECT_GT(mesh->TriangleCount(), 20u);
            const Engine::Bounds b = mesh->LocalBounds();
            // The mesh is centred on y = 0, half its height above and half below. The edge test
            // further down relies on this when it takes positive y as the top.
            EXPECT_NEAR(b.Max().y, shape.height / 2, 1e-5f);
            EXPECT_NEAR(b.Min().y, -shape.height / 2, 1e-5f);
            EXPECT_LT(glm::length(glm::vec2(b.center.x, b.center.z)), 2.0f);
        }
        // Samples 48 directions. The outline has to stay clear of the inner radius, since the
        // outline builder refuses one that falls inside it.
        for (float d = 0; d < 360; d += 7.5f)
            EXPECT_GT(OutlineRadius(type, d), shape.innerRadius + 0.3f) << value;
    }
}

// The faceted edge of every shape stays within a pixel of its outline where the level's camera sees
// the nearest platform: its 48 degree view over 960 pixels, at least 6 units from any platform edge.
TEST(PlatformShapesTest, TheFacetedEdgeStaysWithinAPixelOfTheOutline) {
    // Half of the 48 degree view is 24 degrees. At 6 units away the view is 12 * tan(24°), about
    // 5.34 units high, so a unit covers about 180 pixels and one pixel about 0.0056 units.
    const float pixelsPerUnit = 960.0f / (2.0f * 6.0f * std::tan(glm::radians(24.0f)));
    for (int value = kFirstStackType; value <= kLastStackType; ++value) {
        const StackType type = StackType(value);
        const auto meshes = BuildSeatedPieceMeshes(type);
        // The pieces share the circle equally and in order: with six pieces each spans 60 degrees,
        // and piece 2 runs from 120 to 180.
        const float sweep = 360.0f / float(meshes.size());
        float worst = 0;
        for (size_t piece = 0; piece < meshes.size(); ++piece) {
            const Engine::Mesh& mesh = *meshes[piece];
            std::vector<std::pair<glm::vec2, glm::vec2>> edge;  // the top edges of the outer wall
            // A wall triangle has a nearly horizontal normal. Each wall quad has one triangle with
            // two upper corners, whose connecting line is the top edge, and one with a single
            // upper corner, which is passed over.
            for (size_t i = 0; i < mesh.indices.size(); i += 3) {
                std::vector<glm::vec2> upper;
                bool wall = true;
                for (size_t k = 0; k < 3; ++k) {
                    const uint32_t v = mesh.indices[i + k];
                    wall = wall && std::abs(mesh.normals[v].y) < 0.1f;
                    if (mesh.positions[v].y > 0) upper.push_back({mesh.positions[v].x, mesh.positions[v].z});
                }
                if (wall && upper.size() == 2) edge.push_back({upper[0], upper[1]});
            }
            ASSERT_FALSE(edge.empty()) << value;
            // The step of 0.05 degrees is meant to be much finer than the facets, so the point
            // where a facet strays furthest from the outline is sampled closely.
            for (float d = sweep * piece; d <= sweep * (piece + 1); d += 0.05f) {
                const float r = OutlineRadius(type, d);
                // The second component is z, and angles turn from +x towards -z, hence the minus
                // sign.
                const glm::vec2 p(r * std::cos(glm::radians(d)), -r * std::sin(glm::radians(d)));
                float nearest = 1e9f;
                for (const auto& [a, b] : edge) {
                    // Projects the point onto the edge's line and clamps t to the segment, so
                    // beyond an end the distance is taken to the corner and not to the endless
                    // line.
                    const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
                    nearest = std::min(nearest, glm::length(p - (a + t * (b - a))));
                }
                worst = std::max(worst, nearest);
            }
        }
        EXPECT_LT(worst * pixelsPerUnit, 1.0f) << value;
    }
}

// With a constant radius the expected box can be read off directly: a quarter from 0 to 90 degrees
// reaches 2 along +x and -2 along z, and touches 0 on the other two sides.
TEST(OutlineMeshTest, AConstantOutlineIsARingSectorAndBadShapesAreRefused) {
    Engine::OutlineSectorShape quarter;
    quarter.outerRadiusAt = [](float) { return 2.0f; };
    quarter.innerRadius = 1.0f;
    quarter.startAngle = 0;
    quarter.endAngle = 90;
    quarter.height = 0.5f;
    auto mesh = Engine::BuildOutlineSector(quarter);
    ASSERT_NE(mesh, nullptr);
    // 0 degrees is +x, 90 degrees is -z.
    EXPECT_NEAR(mesh->LocalBounds().Max().x, 2.0f, 1e-4f);
    EXPECT_NEAR(mesh->LocalBounds().Min().z, -2.0f, 1e-4f);
    EXPECT_NEAR(mesh->LocalBounds().Max().z, 0.0f, 1e-4f);
    EXPECT_NEAR(mesh->LocalBounds().Min().x, 0.0f, 1e-4f);

    Engine::Log::SetEchoToStderr(false);
    // Each copy breaks one rule and keeps the rest of the valid quarter, so a null result can be
    // put down to that one change.
    Engine::OutlineSectorShape noOutline = quarter, pinched = quarter, empty = quarter, flat = quarter;
    noOutline.outerRadiusAt = nullptr;
    // The radius drops to 0.5, below the inner radius of 1, only past 45 degrees. A check of the
    // start angle alone would let it through.
    pinched.outerRadiusAt = [](float d) { return d > 45 ? 0.5f : 2.0f; };
    empty.endAngle = 0;
    flat.height = 0;
    for (const auto& bad : {noOutline, pinched, empty, flat})
        EXPECT_EQ(Engine::BuildOutlineSector(bad), nullptr);
}

// A straight outer edge (a hexagon's side) is one facet with a fan on top: the top face still
// covers exactly the region between the side and the inner arc, with no overlap and no hole.
TEST(OutlineMeshTest, AStraightSideIsOneFacetAndTheTopStillCoversTheWholePiece) {
    constexpr float kCorner = 1.6f, kInner = 0.42f;
    Engine::OutlineSectorShape side;
    // The polar form of a straight line: the radius is 1.6 at the corners, 0 and 60 degrees, and
    // about 1.386 in the middle at 30.
    side.outerRadiusAt = [](float d) {
        return kCorner * std::cos(glm::radians(30.0f)) / std::cos(glm::radians(d - 30.0f));
    };
    side.innerRadius = kInner;
    side.startAngle = 0;
    side.endAngle = 60;
    // Twenty segments over 60 degrees give the inner arc chords of 3 degrees each, the angle used
    // in the expected area below.
    side.segments = 20;
    auto mesh = Engine::BuildOutlineSector(side);
    ASSERT_NE(mesh, nullptr);
    float topArea = 0;
    int outerFacets = 0;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const glm::vec3 a = mesh->positions[mesh->indices[i]], b = mesh->positions[mesh->indices[i + 1]],
                        c = mesh->positions[mesh->indices[i + 2]];
        const glm::vec3 n = mesh->normals[mesh->indices[i]];
        // Half the length of the cross product is the triangle's area. Overlapping triangles would
        // make the sum too large and a hole would make it too small.
        if (n.y > 0.5f) topArea += glm::length(glm::cross(b - a, c - a)) * 0.5f;
        // The side's outward normal points at 30 degrees.
        if (glm::dot(n, glm::vec3(std::cos(glm::radians(30.0f)), 0, -std::sin(glm::radians(30.0f)))) > 0.999f)
            ++outerFacets;
    }
    // The triangle under the side less the inner arc's 20 chords.
    const float expected = 0.5f * kCorner * kCorner * std::sin(glm::radians(60.0f)) -
                           0.5f * kInner * kInner * 20 * std::sin(glm::radians(3.0f));
    // In numbers, about 1.1085 for the large triangle less 0.0923 for the chords, or 1.0162.
    EXPECT_NEAR(topArea, expected, 1e-4f);
    // Two triangles make the quad; one facet per segment would give 40.
    EXPECT_EQ(outerFacets, 2) << "one quad for the whole side";
    EXPECT_LT(mesh->TriangleCount(), 100u);
}

class PlatformPiecesTest : public EngineFixture {
protected:
    // The base set-up has to run first, because installing the physics uses the runtime's world.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Physics::Install(runtime->GetWorld());
    }
};

TEST_F(PlatformPiecesTest, AWholePlatformDrawsSeatedPiecesAndAFlyingPieceItsWholeMesh) {
    const auto whole = BuildPieceMeshes(StackType::STACK_6_LiuBianXing);
    const auto seated = BuildSeatedPieceMeshes(StackType::STACK_6_LiuBianXing);
    ASSERT_EQ(whole.size(), seated.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        // The two lists run in parallel: index i is the same piece in both, with fewer triangles
        // when seated.
        EXPECT_LT(seated[i]->TriangleCount(), whole[i]->TriangleCount());
        EXPECT_EQ(seated[i]->LocalBounds().Min(), whole[i]->LocalBounds().Min()) << "same solid, same box";
        EXPECT_EQ(seated[i]->LocalBounds().Max(), whole[i]->LocalBounds().Max());
    }

    // Builds a platform by hand, one child per mesh with its renderer, kinematic body and part
    // controller. The stack controller comes last, when the pieces it hands meshes to are in
    // place.
    Engine::SceneObject* platform = Engine::SceneObject::Create("platform");
    std::vector<Engine::MeshRenderer*> renderers;
    for (size_t i = 0; i < whole.size(); ++i) {
        Engine::SceneObject* piece = Engine::SceneObject::Create("piece", platform->GetTransform());
        renderers.push_back(piece->AddComponent<Engine::MeshRenderer>());
        piece->AddComponent<Engine::RigidBody>()->SetKinematic(true);
        piece->AddComponent<StackPartController>();
    }
    // Set before SetPieceMeshes, so this renderer already has a mesh and must be passed over. The
    // loops below stop one short of the end for the same reason.
    renderers.back()->mesh = whole.front();  // a template's own mesh stays as it is
    auto* stack = platform->AddComponent<StackController>();
    stack->SetPieceMeshes(whole, seated);
    for (size_t i = 0; i + 1 < whole.size(); ++i) EXPECT_EQ(renderers[i]->mesh, seated[i]) << i;

    // Shattering swaps each seated mesh for the whole one; the return to the pool must swap it
    // back, or the platform would be reused with the wrong meshes.
    stack->ShatterAllParts();
    for (size_t i = 0; i + 1 < whole.size(); ++i) EXPECT_EQ(renderers[i]->mesh, whole[i]) << i;
    Advance(StackController::kShatterSeconds + 0.5f);  // back in the pool
    EXPECT_FALSE(platform->ActiveSelf());
    for (size_t i = 0; i + 1 < whole.size(); ++i) EXPECT_EQ(renderers[i]->mesh, seated[i]) << i;
    EXPECT_EQ(renderers.back()->mesh, whole.front());
}

TEST(CameraControllerTest, SmoothDampGoesDownToTheGoalWithoutPassingIt) {
    for (float smoothTime : {0.05f, 0.2f, 1.0f}) {
        // SmoothDamp updates velocity through its reference, so it lives outside the frame loop
        // and carries over from frame to frame. Each smooth time starts again from rest.
        glm::vec3 position{0, 10, 0}, velocity{0.0f};
        const glm::vec3 goal{0, 4, 0};
        float last = position.y;
        for (int frame = 0; frame < 600; ++frame) {
            position = SmoothDamp(position, goal, velocity, smoothTime, 1.0f / 60.0f);
            EXPECT_LE(position.y, last + 1e-6f) << smoothTime;
            // Together with the check above, this pins the movement between the previous height
            // and the goal, with small margins for rounding.
            EXPECT_GE(position.y, goal.y - 1e-4f) << smoothTime;
            last = position.y;
        }
        // 600 frames of 1/60 s are 10 seconds, ten times the longest smooth time, so even the
        // slowest run has settled.
        EXPECT_NEAR(position.y, goal.y, 1e-3f) << smoothTime;
    }
}
