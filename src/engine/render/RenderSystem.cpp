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

// Readies the kept pass for `camera`: its lists are emptied but keep their capacity.
void ResetPass(CameraPass& pass, const Camera& camera, const LightSetup& light) {
    pass.ClearDraws();
    const Transform* t = camera.GetTransform();
    pass.view = camera.ViewMatrix();
    pass.projection = camera.ProjectionMatrix();
    pass.viewProjection = pass.projection * pass.view;
    pass.position = t->Position();
    const glm::quat rotation = t->Rotation();
    pass.forward = rotation * glm::vec3(0, 0, 1);
    pass.right = rotation * glm::vec3(1, 0, 0);
    pass.up = rotation * glm::vec3(0, 1, 0);
    pass.clear = camera.clear;
    pass.background = camera.backgroundColor;
    pass.viewport = camera.PixelViewport();
    pass.light = light;
}

}  // namespace

// Lower order first, then back to front; ties keep their filing order. The keys are sorted apart
// from the draws and the draws then moved once into the kept second list: no scratch allocation
// (unlike std::stable_sort) and no shuffling of the heavier draws.
void RenderSystem::SortTransparent(CameraPass& pass) {
    sortKeys_.clear();
    for (const TransparentDraw& draw : pass.transparent)
        sortKeys_.push_back({draw.sortingOrder, draw.depth, draw.filed});
    std::sort(sortKeys_.begin(), sortKeys_.end(), [](const SortKey& a, const SortKey& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.filed < b.filed;
    });
    sorted_.clear();
    for (const SortKey& key : sortKeys_) sorted_.push_back(std::move(pass.transparent[key.filed]));
    std::swap(pass.transparent, sorted_);
    sorted_.clear();
}

// Nearest first, so that what lies behind fails the depth test before it is shaded; ties keep their
// filing order. Sorted through keys like the transparent list.
void RenderSystem::SortOpaque(CameraPass& pass) {
    sortKeys_.clear();
    for (uint32_t i = 0; i < pass.opaque.size(); ++i) sortKeys_.push_back({0, pass.opaque[i].depth, i});
    std::sort(sortKeys_.begin(), sortKeys_.end(), [](const SortKey& a, const SortKey& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.filed < b.filed;
    });
    sortedOpaque_.clear();
    for (const SortKey& key : sortKeys_) sortedOpaque_.push_back(std::move(pass.opaque[key.filed]));
    std::swap(pass.opaque, sortedOpaque_);
    sortedOpaque_.clear();
}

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

    Renderer::CollectActive(renderers_);
    Camera::CollectAllActive(cameras_);
    const LightSetup light = Lighting::Current();
    CameraPass& pass = pass_;
    for (Camera* camera : cameras_) {
        ResetPass(pass, *camera, light);
        for (const Renderer* renderer : renderers_) renderer->Submit(pass);
        SortOpaque(pass);
        SortTransparent(pass);
        ++stats.cameras;
        stats.meshDraws += int(pass.opaque.size());
        for (const auto& item : pass.transparent)
            (std::holds_alternative<MeshDraw>(item.draw) ? stats.meshDraws : stats.geometryDraws)++;
        backend.DrawPass(pass);
    }
    pass.ClearDraws();  // let go of this frame's meshes and textures

    CanvasDrawList::Collect(canvas_);
    stats.canvasItems = int(canvas_.Size());
    backend.DrawCanvas(canvas_);
    CanvasDrawList::KeepAsLastFrame(canvas_);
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
