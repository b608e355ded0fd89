#pragma once
// RewardedAdButton: a button that pays for watching a rewarded ad. A press asks RewardedAds for an
// ad; the finish callback runs only after a completed one, and only while the button still exists.
// Presses while an ad is on screen start nothing.
//
// Template fields: "placement" (names the control in the ad request counts).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Reflector;
}  // namespace Engine

class RewardedAdButton : public Engine::Component {
public:
    static void Reflect(Engine::Reflector& r);

    std::string placement = "rewarded";

    // Wires the button on the same object; `adsFinishCallback` replaces an earlier one.
    void Init(std::function<void()> adsFinishCallback);
    void OnDestroy() override;

private:
    void OnPress();

    std::function<void()> finish_;
    Engine::Ref<Engine::Button> button_;
    int listener_ = 0;
};
