#pragma once
// ButtonAds: the rewarded-ad button; every control that pays for watching an ad uses it. A press
// shows a ready rewarded ad; with none ready it either says "TRY LATER!" for a second (waitLoading
// off) or waits for one, saying "ads loading N" with the seconds waited, and shows it once it is
// ready. Presses while it waits start nothing new. The finish callback runs only after a completed
// ad: one that was on screen more than kMinimumWatchSeconds of unscaled time (the game clock the
// device clock cannot move), and only while the button still exists; a shorter ad still counts in the
// profile's ads count. Switching the button off ends the wait and hides the notice.
//
// Template fields: "waitLoading", "loadingAdsNoticeText" (a Text; by default the child "notice").
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Button;
class Reflector;
class Text;
}  // namespace Engine

class ButtonAds : public Engine::Component {
public:
    static constexpr double kMinimumWatchSeconds = 14.0;
    static constexpr const char* kTryLaterText = "TRY LATER!";
    static constexpr const char* kLoadingText = "ads loading ";

    static void Reflect(Engine::Reflector& r);

    void Init(std::function<void()> adsFinishCallback);
    void OnDisable() override;
    bool Waiting() const { return waitRoutine.IsRunning(); }

    double adsShowTime = 0;  // unscaled seconds when the ad was asked for
    bool waitLoading = true;
    Engine::Ref<Engine::Button> button;
    std::function<void()> adsFinishCallback;
    Engine::RoutineHandle waitRoutine;
    Engine::Ref<Engine::Text> loadingAdsNoticeText;
    int adsLoadingTime = 0;

private:
    void OnPress();
    void ShowAd();
    void Finish();
    void ShowNotice(const std::string& text);
    void HideNotice();
    Engine::Routine WaitForAd();
    Engine::Routine TryLater();

    int listener_ = 0;
    Engine::RoutineHandle noticeRoutine_;
};
