// What a camera's pass holds: meshes wholly outside the view are left out (a box that reaches into
// the view from outside stays), and the opaque draws reach the backend nearest first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Keeps the names of the opaque meshes of each pass, in the order they would be drawn.
class RecordingBackend final : public RenderBackend {
public:
    // Holds a reference, not a copy, so the test can still read the names after the backend has
    // been moved into RenderSystem. The vector has to outlive the backend.
    explicit RecordingBackend(std::vector<std::string>& drawn) : drawn_(drawn) {}
    const char* Name() const override { return "recording"; }
    // Emptied per frame, not per pass: the list covers the last frame only, and a second camera's
    // pass would be appended to it.
    void BeginFrame(glm::ivec2) override { drawn_.clear(); }
    void DrawPass(const CameraPass& pass) override {
        // The mesh's name is recorded, not the scene object's, which is why AddBox sets both.
        for (const MeshDraw& draw : pass.opaque) drawn_.push_back(draw.mesh->name);
    }
    void DrawCanvas(const CanvasDrawList&) override {}
    void EndFrame() override {}
    void KeepFrames(bool) override {}
    std::shared_ptr<Texture> ReadFrame() override { return nullptr; }

private:
    std::vector<std::string>& drawn_;
};

class CameraPassTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base fixture comes first because the next steps need its runtime. Install has to
        // follow StartHeadless, so that the recording backend is the one in use when a frame is
        // drawn.
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        Platform::StartHeadless(runtime->GetWorld());
        RenderSystem::Install(runtime->GetWorld(), std::make_unique<RecordingBackend>(drawn));
        SceneObject::Create("camera")->AddComponent<Camera>();  // at the origin, looking along +z
    }
    void TearDown() override {
        Platform::Stop();
        EngineFixture::TearDown();
    }
    void AddBox(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
        auto* renderer = SceneObject::Create(name)->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::Box(size);
        // Written on the mesh itself, so this relies on Mesh::Box returning a new mesh for each
        // call. With a shared mesh, each box would report the last name given.
        renderer->mesh->name = name;
        renderer->GetTransform()->SetLocalPosition(position);
    }

    std::vector<std::string> drawn;
};

}  // namespace

TEST_F(CameraPassTest, MeshesWhollyOutsideTheViewAreLeftOut) {
    AddBox("ahead", {0, 0, 10});
    AddBox("behind", {0, 0, -10});
    AddBox("far left", {-100, 0, 10});
    AddBox("far above", {0, 100, 10});
    AddBox("past the far plane", {0, 0, 2000});
    // The camera is inside this box, which spans -0.5 to 0.5 on each axis. Part of it is ahead, so
    // it has to stay although its centre is not in front of the camera.
    AddBox("around the camera", {0, 0, 0});
    // The centre is far outside the view, but with a length of 62 the box spans x from -61 to 1
    // and so crosses the line of sight at z = 10. A test of the centre alone would drop it.
    AddBox("long, reaching in from the side", {-30, 0, 10}, {62, 1, 1});
    RenderSystem::RenderFrame();
    EXPECT_EQ(drawn,
              (std::vector<std::string>{"around the camera", "ahead", "long, reaching in from the side"}));
    EXPECT_EQ(RenderSystem::LastStats().meshDraws, 3);
}

// The farthest box is added first, so plain insertion order would fail. The two middle boxes
// mirror each other at x = 1 and x = -1 and are equally far by depth or by distance, which leaves
// only the order of adding to decide.
TEST_F(CameraPassTest, OpaqueMeshesAreDrawnNearestFirstAndTiesKeepTheirOrder) {
    AddBox("far", {0, 0, 30});
    AddBox("near", {0, 0, 5});
    AddBox("middle, first", {1, 0, 12});
    AddBox("middle, second", {-1, 0, 12});
    RenderSystem::RenderFrame();
    EXPECT_EQ(drawn, (std::vector<std::string>{"near", "middle, first", "middle, second", "far"}));
}
