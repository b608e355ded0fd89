/*
 * Turns the screen's width to height ratio into one of three factors and overwrites the element's
 * local scale with it.
 */
#include "ui/AutoScaler.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace TorviGame {

void AutoScaler::Reflect(Engine::Reflector& r) {
    r.Field("thin", &AutoScaler::thin);
    r.Field("middle", &AutoScaler::middle);
    r.Field("fat", &AutoScaler::fat);
}

float AutoScaler::FactorFor(float screenAspect) const {
    // Both limits are exclusive; 1080 by 1920 gives 0.5625 and so `middle`.
    if (screenAspect < kThinBelow) return thin;
    if (screenAspect > kFatAbove) return fat;
    return middle;
}

void AutoScaler::Start() {
    // Avoids dividing by zero.
    if (Engine::Screen::Height() <= 0) return;
    float factor = FactorFor(float(Engine::Screen::Width()) / float(Engine::Screen::Height()));
    GetTransform()->SetLocalScale(glm::vec3(factor));
}

}  // namespace TorviGame
