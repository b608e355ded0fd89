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
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                     [](const TransparentDraw& a, const TransparentDraw& b) {
                         if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                         return a.depth > b.depth;
                     });
}

}  // namespace

void RenderSystem::Install(World& world, std::unique_ptr<RenderBackend> backend) {
    world.Remove<RenderSystem>();  // the old backend goes before the new one starts
    world.Add<RenderSystem>(SystemPhase::Render, std::move(backend));
}

void RenderSystem::Uninstall(World& world) {
    world.Remove<RenderSystem>();
}

RenderBackend* RenderSystem::Backend() {
    RenderSystem* system = World::Find<RenderSystem>();
    return system ? system->backend_.get() : nullptr;
}

void RenderSystem::RenderFrame() {
    RenderSystem* system = World::Find<RenderSystem>();
    if (!system || !system->backend_) {
        Log::Error("render: no backend installed; call RenderSystem::Install (or Platform::Start...) first");
        return;
    }
    system->Draw();
}

void RenderSystem::Draw() {
    RenderStats stats;
    RenderBackend& backend = *backend_;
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
    CanvasDrawList::SetLastFrame(std::move(canvas));
    backend.EndFrame();
    TextRenderer::Instance().EndFrame();
    stats_ = stats;
}

const RenderStats& RenderSystem::LastStats() {
    static const RenderStats none;  // nothing drawn: no render system
    const RenderSystem* system = World::Find<RenderSystem>();
    return system ? system->stats_ : none;
}

}  // namespace Engine
