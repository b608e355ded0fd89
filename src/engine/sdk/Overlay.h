#pragma once
// Overlay: the building blocks of the stand-ins' own screens (a shown ad, the banner, the login
// sheet): root canvases above every canvas of the game, kept across scene loads, and rect children.
#include <glm/vec2.hpp>

namespace Engine {

class SceneObject;

// Sorting order of the stand-ins' canvases: above the game's views, below the toasts.
constexpr int kOverlayCanvasOrder = 30000;

// A root canvas on the top sorting layer at kOverlayCanvasOrder + `raise`, kept across scene loads.
SceneObject* CreateOverlayCanvas(const char* name, int raise = 0);
// A child with a rect of the given anchors, size and anchored position.
SceneObject* CreateOverlayChild(const char* name, SceneObject* parent, glm::vec2 anchorMin,
                                glm::vec2 anchorMax, glm::vec2 size, glm::vec2 position = {0, 0});
// A child that covers its parent.
SceneObject* CreateOverlayCover(const char* name, SceneObject* parent);

}  // namespace Engine
