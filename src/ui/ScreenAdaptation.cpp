/*
 * Sets a canvas's width-or-height match once, in Awake, by comparing the screen's aspect with the
 * canvas's reference aspect. MatchFor makes the choice among three values that Reflect exposes as
 * fields.
 */
#include "ui/ScreenAdaptation.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace TorviGame {

void ScreenAdaptation::Reflect(Engine::Reflector& r) {
    r.Field("thin", &ScreenAdaptation::thin);
    r.Field("middle", &ScreenAdaptation::middle);
    r.Field("fat", &ScreenAdaptation::fat);
}

float ScreenAdaptation::MatchFor(float screenAspect, float referenceAspect) const {
    // A 1080 x 2400 screen has aspect 0.45, below the 0.5625 of a 1080 x 1920 reference, so it
    // gets thin.
    if (screenAspect < referenceAspect) return thin;
    if (screenAspect > referenceAspect) return fat;
    return middle;
}

void ScreenAdaptation::Awake() {
    auto* canvas = GetComponent<Engine::Canvas>();
    if (!canvas) {
        Engine::Log::Warning("ScreenAdaptation on \"" + Name() + "\" needs a Canvas on the same object");
        return;
    }
    const glm::vec2 reference = canvas->referenceResolution;
    // Both heights are divisors below; if either is not positive, the canvas keeps its current
    // match.
    if (reference.y <= 0 || Engine::Screen::Height() <= 0) return;
    float screenAspect = float(Engine::Screen::Width()) / float(Engine::Screen::Height());
    canvas->matchWidthOrHeight = MatchFor(screenAspect, reference.x / reference.y);
}

}  // namespace TorviGame
