/*
 * Runs a frame: for each active camera it builds a CameraPass, lets the active renderers submit
 * into it, sorts the transparent list and hands the pass to the backend, then draws the canvas
 * once over the result. Install hooks RenderFrame into a world's Render phase, and Uninstall
 * undoes that. Both work on a single Installation shared by the whole process, which holds the
 * backend, the world and the last frame's counts.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"

namespace Engine {

namespace {

struct Installation {
    std::unique_ptr<RenderBackend> backend;
    World* world = nullptr;
    uint64_t worldSerial = 0;  // the world pointer alone could name a later world at the same address
    int systemId = 0;
    RenderStats stats;
};

Installation& Installed() {
    static Installation installation;
    return installation;
}

CameraPass MakePass(const Camera& camera, const LightSetup& light) {
    CameraPass pass;
    const Transform* t = camera.GetTransform();
    pass.view = camera.ViewMatrix();
    pass.projection = camera.ProjectionMatrix();
    pass.position = t->Position();
    const glm::quat rotation = t->Rotation();
    pass.forward = rotation * glm::vec3(0, 0, 1);
    pass.right = rotation * glm::vec3(1, 0, 0);
    pass.up = rotation * glm::vec3(0, 1, 0);
    pass.clear = camera.clear;
    pass.background = camera.backgroundColor;
    pass.viewport = camera.PixelViewport();
    pass.light = light;
    return pass;
}

void SortTransparent(CameraPass& pass) {
    // Within one sortingOrder the farthest item comes first, so nearer ones blend over it: depths
    // 5 and 9 in order 0 and depth 20 in order 1 draw as 9, 5, 20. The stable sort keeps ties in
    // submission order.
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                     [](const TransparentDraw& a, const TransparentDraw& b) {
                         if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                         return a.depth > b.depth;
                     });
}

}  // namespace

void RenderSystem::Install(World& world, std::unique_ptr<RenderBackend> backend) {
    // Without this, installing twice in one world would leave two systems there, each calling
    // RenderFrame.
    Uninstall();
    Installation& inst = Installed();
    inst.backend = std::move(backend);
    inst.world = &world;
    inst.worldSerial = world.Serial();
    inst.systemId = world.AddSystem(SystemPhase::Render, "render", [] { RenderFrame(); });
}

void RenderSystem::Uninstall() {
    Installation& inst = Installed();
    // The stored world may be gone, so its pointer is compared with the current one before
    // anything is read through it.
    if (inst.world && inst.world == World::Current() && inst.world->Serial() == inst.worldSerial &&
        inst.systemId)
        inst.world->RemoveSystem(inst.systemId);
    inst.world = nullptr;
    inst.systemId = 0;
    inst.backend.reset();
}

RenderBackend* RenderSystem::Backend() {
    return Installed().backend.get();
}

void RenderSystem::RenderFrame() {
    Installation& inst = Installed();
    if (!inst.backend) {
        Log::Error("render: no backend installed; call RenderSystem::Install (or Platform::Start...) first");
        return;
    }
    RenderStats stats;
    RenderBackend& backend = *inst.backend;
    backend.BeginFrame({Screen::Width(), Screen::Height()});

    const std::vector<Renderer*> renderers = Renderer::Active();
    const LightSetup light = Lighting::Current();
    for (Camera* camera : Camera::AllActive()) {
        CameraPass pass = MakePass(*camera, light);
        for (const Renderer* renderer : renderers) renderer->Submit(pass);
        SortTransparent(pass);
        ++stats.cameras;
        stats.meshDraws += int(pass.opaque.size());
        for (const auto& item : pass.transparent)
            (std::holds_alternative<MeshDraw>(item.draw) ? stats.meshDraws : stats.geometryDraws)++;
        backend.DrawPass(pass);
    }

    CanvasDrawList canvas;
    CanvasDrawList::Collect(canvas);
    stats.canvasItems = int(canvas.Size());
    backend.DrawCanvas(canvas);
    // Comes after Size and DrawCanvas because it moves the canvas away.
    CanvasDrawList::SetLastFrame(std::move(canvas));
    backend.EndFrame();
    TextRenderer::Instance().EndFrame();
    // Stored only at the end, so LastStats describes a finished frame even when called while the
    // next one is being built.
    inst.stats = stats;
}

const RenderStats& RenderSystem::LastStats() {
    return Installed().stats;
}

}  // namespace Engine
