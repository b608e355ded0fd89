#pragma once
// CanvasGroup: settings for a whole subtree of the canvas at once. `alpha` multiplies the alpha of
// every graphic below; with `interactable` off no Selectable below reacts (buttons do not click,
// fields do not focus); with `blocksRaycasts` off nothing below is hit by ray casts, so taps go to
// what lies underneath. Groups combine down the hierarchy (alphas multiply, either switch off wins)
// unless a group sets ignoreParentGroups. Fade tweens drive `alpha` (the colour part is ignored).
//
// Template fields: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
#include "engine/core/Component.h"
#include "engine/tween/Tweenable.h"
#include "engine/ui/CanvasPart.h"

namespace Engine {

class Reflector;

class CanvasGroup : public Component, public ColorTweenable, public CanvasPart {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Reflect(Reflector& r);

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }

    // Whether Selectables on `object` may react, given the enabled groups on it and above it.
    static bool AllowsInteraction(const SceneObject& object);

    CanvasPartKind PartKind() const override { return CanvasPartKind::Group; }
    glm::vec4 TweenColor() const override { return {1.0f, 1.0f, 1.0f, alpha}; }
    void SetTweenColor(const glm::vec4& color) override { alpha = color.a; }
};

}  // namespace Engine
