/*
 * Builds canvases and rects in code for the sdk screens. A screen starts from a root canvas that
 * outlives scene loads, so whoever creates it must destroy it; children are then hung under it by
 * anchors.
 */
#include "engine/sdk/Overlay.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

SceneObject* CreateOverlayCanvas(const char* name, int raise) {
    SceneObject* root = SceneObject::Create(name, nullptr, TransformKind::Rect);
    Scenes::DontDestroyOnLoad(root);
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingLayer = Canvas::SortingLayers().back();
    canvas->sortingOrder = kOverlayCanvasOrder + raise;
    return root;
}

SceneObject* CreateOverlayChild(const char* name, SceneObject* parent, glm::vec2 anchorMin,
                                glm::vec2 anchorMax, glm::vec2 size, glm::vec2 position) {
    SceneObject* object = SceneObject::Create(name, parent->GetTransform(), TransformKind::Rect);
    RectTransform* rect = object->GetRectTransform();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    // The size is added to the span between the anchors: with equal anchors it is the whole size,
    // while anchors 0 to 1 with size 0 match the parent.
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return object;
}

SceneObject* CreateOverlayCover(const char* name, SceneObject* parent) {
    return CreateOverlayChild(name, parent, {0, 0}, {1, 1}, {0, 0});
}

}  // namespace Engine
