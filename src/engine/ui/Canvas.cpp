/*
 * Finds the canvas that governs an object, the scale of a canvas tree and the rank of a sorting
 * layer. What canvases share lives in a registry that belongs to the running world, so it goes
 * with that world. OnEnable and OnDisable maintain the registry's list, while the searches up the
 * hierarchy read the components directly. Scale and size are computed from the screen on each
 * call, so a resize shows at once.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"

namespace Engine {

namespace {

struct CanvasRegistry : WorldSystem {
    // Non-owning, in the order of enabling rather than of drawing; OnDisable must take a canvas
    // out before it dies.
    std::vector<Canvas*> enabled;
    // Bottom to top: a layer's position here is its sorting index.
    std::vector<std::string> layers{"Default", "UI", "UI2"};
    std::set<std::string, std::less<>> reportedLayers;  // unknown names already warned about
};

CanvasRegistry& Registry() {
    return World::Running().Need<CanvasRegistry>();
}

// Read in place (no list of components): layout asks this for every parent each frame.
Canvas* EnabledCanvasOn(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        auto* canvas = dynamic_cast<Canvas*>(component.get());
        // A canvas due for destruction is still among the components but no longer counts.
        if (canvas && !canvas->IsDestroyRequested() && canvas->Enabled()) return canvas;
    }
    return nullptr;
}

glm::vec2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace

void Canvas::Reflect(Reflector& r) {
    r.Field("referenceResolution", &Canvas::referenceResolution);
    r.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    r.Field("sortingLayer", &Canvas::sortingLayer);
    r.Field("sortingOrder", &Canvas::sortingOrder);
    r.Field("overrideSorting", &Canvas::overrideSorting);
}

bool Canvas::IsRootCanvas() const {
    for (SceneObject* p = GetSceneObject()->Parent(); p; p = p->Parent())
        if (EnabledCanvasOn(*p)) return false;
    return true;
}

// The walk does not stop at the first match, so the outermost enabled canvas wins. With A over B
// over C, C gets A, or B when A is disabled; with none above, a canvas is its own root.
Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (SceneObject* p = GetSceneObject()->Parent(); p; p = p->Parent())
        if (Canvas* c = EnabledCanvasOn(*p)) root = c;
    return root;
}

// The root's settings apply, so the reference resolution and match of a nested canvas have no
// effect.
float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    return ComputeScaleFactor(ScreenSize(), root->referenceResolution, root->matchWidthOrHeight);
}

glm::vec2 Canvas::CanvasSize() const {
    return ScreenSize() / ScaleFactor();
}

int Canvas::SortingLayerIndex() const {
    CanvasRegistry& registry = Registry();
    auto it = std::find(registry.layers.begin(), registry.layers.end(), sortingLayer);
    if (it != registry.layers.end()) return static_cast<int>(it - registry.layers.begin());
    // The insert succeeds only for a new name, so canvases sharing an unknown layer cause one
    // warning, not one a frame.
    if (registry.reportedLayers.insert(sortingLayer).second)
        Log::Warning("ui: canvas \"" + Name() + "\" names the unknown sorting layer \"" + sortingLayer +
                     "\"; it sorts with the first layer. Add it with Canvas::SetSortingLayers.");
    return 0;
}

float Canvas::ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float match) {
    // Guards the divisions and logarithms below, for instance against a window of zero height.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    const float m = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mean: ratios of 4 in width and 1 in height with match
    // 0.5 have logs 2 and 0, blend to 1 and scale by 2. Match 0 follows the width alone, 1 the
    // height alone.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

// The search begins at the object itself. A canvas on an inactive object is passed over and the
// walk goes on upward.
Canvas* Canvas::Of(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (Canvas* c = EnabledCanvasOn(*o); c && o->ActiveInHierarchy()) return c;
    return nullptr;
}

// This is the live list, not a copy: enabling or disabling a canvas while looping over it
// invalidates the iterators.
const std::vector<Canvas*>& Canvas::AllEnabled() {
    return Registry().enabled;
}

const std::vector<std::string>& Canvas::SortingLayers() {
    return Registry().layers;
}

void Canvas::SetSortingLayers(std::vector<std::string> bottomToTop) {
    Registry().layers = std::move(bottomToTop);
    // Names that are still unknown under the new layers are warned about again.
    Registry().reportedLayers.clear();
}

void Canvas::OnEnable() {
    if (!GetRectTransform())
        Log::Error("ui: canvas \"" + Name() +
                   "\" sits on an object without a RectTransform and draws nothing; give the object a "
                   "\"rect\" in its template");
    // Registered even after the error above, so users of the list must expect canvases without a
    // RectTransform.
    Registry().enabled.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry().enabled, this);
}

}  // namespace Engine
