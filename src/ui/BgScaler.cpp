/*
 * Works out the canvas area in reference pixels, then scales the element by the larger of the two
 * axis ratios, so the other axis overflows rather than leaving a gap.
 */
#include "ui/BgScaler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace TorviGame {

glm::vec3 BgScaler::CoverScale(glm::vec2 reference, float match, glm::vec2 screen, glm::vec2 elementSize) {
    float w = reference.x, h = reference.y;
    if (match <= 0 && screen.x > 0)
        h = w * screen.y / screen.x;
    else if (match >= 1 && screen.y > 0)
        w = h * screen.x / screen.y;
    // Reference 1080 by 1920 with match 0 on a 1080 by 2400 screen gives h = 2400; a 1080 by 1920
    // element then has ratios 1 and 1.25 and is scaled by 1.25.
    float fx = elementSize.x != 0 ? w / elementSize.x : 0.0f;
    float fy = elementSize.y != 0 ? h / elementSize.y : 0.0f;
    float m = std::max(fx, fy);
    return {m, m, 1.0f};
}

void BgScaler::Start() {
    Engine::Canvas* canvas = Engine::Canvas::Of(*GetSceneObject());
    Engine::RectTransform* rect = GetRectTransform();
    if (!canvas || !rect) {
        Engine::Log::Warning("BgScaler on \"" + Name() + "\" needs a RectTransform under a Canvas");
        return;
    }
    Engine::Canvas* scaler = canvas->RootCanvas();
    glm::vec2 screen(Engine::Screen::Width(), Engine::Screen::Height());
    rect->SetLocalScale(
        CoverScale(scaler->referenceResolution, scaler->matchWidthOrHeight, screen, rect->Size()));
}

}  // namespace TorviGame
