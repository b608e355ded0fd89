// Platform meshes built from outlines: every shape's pieces, the outline builder's bounds and its
// refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "arcade/CameraController.h"
#include "arcade/PlatformShapes.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/OutlineMesh.h"

TEST(PlatformShapesTest, EveryShapeIsItsPieceCountOfSolidSectorsAroundThePillar) {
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
            EXPECT_NEAR(b.Max().y, shape.height / 2, 1e-5f);
            EXPECT_NEAR(b.Min().y, -shape.height / 2, 1e-5f);
            EXPECT_LT(glm::length(glm::vec2(b.center.x, b.center.z)), 2.0f);
        }
        for (float d = 0; d < 360; d += 7.5f)
            EXPECT_GT(OutlineRadius(type, d), shape.innerRadius + 0.3f) << value;
    }
}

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
    Engine::OutlineSectorShape noOutline = quarter, pinched = quarter, empty = quarter, flat = quarter;
    noOutline.outerRadiusAt = nullptr;
    pinched.outerRadiusAt = [](float d) { return d > 45 ? 0.5f : 2.0f; };
    empty.endAngle = 0;
    flat.height = 0;
    for (const auto& bad : {noOutline, pinched, empty, flat})
        EXPECT_EQ(Engine::BuildOutlineSector(bad), nullptr);
}

TEST(CameraControllerTest, SmoothDampGoesDownToTheGoalWithoutPassingIt) {
    for (float smoothTime : {0.05f, 0.2f, 1.0f}) {
        glm::vec3 position{0, 10, 0}, velocity{0.0f};
        const glm::vec3 goal{0, 4, 0};
        float last = position.y;
        for (int frame = 0; frame < 600; ++frame) {
            position = SmoothDamp(position, goal, velocity, smoothTime, 1.0f / 60.0f);
            EXPECT_LE(position.y, last + 1e-6f) << smoothTime;
            EXPECT_GE(position.y, goal.y - 1e-4f) << smoothTime;
            last = position.y;
        }
        EXPECT_NEAR(position.y, goal.y, 1e-3f) << smoothTime;
    }
}
