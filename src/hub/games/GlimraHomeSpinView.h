#pragma once
// GlimraHomeSpinView: the three-reel machine a home-spin card opens (GlimraHomeSpinViewContext). The
// three reels carry one shuffled order of the card's ten symbols, dealt again at every opening. Every
// card has one free spin per offer period (saved with the card's row), then a spin per rewarded ad.
// The outcome is decided first (HomeSpinOutcome.h); the reels then turn onto its symbols, the third
// stopping last. Three goal symbols pay the main prize at once; three equal other symbols open the
// prize popup, which offers x4 for an ad; the win light blinks on both.
//
// The ad spin is usable while a rewarded ad is ready (looked at once a second while idle). From a press
// until the prize is answered both spin buttons are off and presses are ignored. The
// popup's answer starts the hub's fly-in, which credits once even when the view is closed first.
//
// Template children: "currency/back", "help", "root/target" (Image), "root/win" with "token", "money"
// and "Text", "root/input/spin" with "count", "root/input/ads" (ButtonAds), the reels "root/wheel1",
// "root/wheel2", "root/wheel3" (GlimraWheelConroller); field lightObj, the win light.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "hub/HomeSpinOutcome.h"
#include "hub/RandomSource.h"
#include "ui/BaseView.h"

namespace Engine {
class Button;
class Reflector;
class Text;
struct Sprite;
}  // namespace Engine
class GlimHomeSpinData;
class GlimraWheelConroller;
class HubHost;
class Profile;

class GlimraHomeSpinView : public TorviGame::BaseView {
public:
    static constexpr int kLightBlinks = 5;
    static constexpr float kLightSeconds = 0.2f;
    static constexpr float kAdCheckSeconds = 1;  // how often an idle view looks for a ready rewarded ad
    static constexpr float kNotchShift = 100;  // reference pixels the top bar moves down on a notched screen

    static void Reflect(Engine::Reflector& r);

    Engine::Ref<Engine::SceneObject> lightObj;

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;

    // Decides the outcome and starts the reels (the spin is already paid for).
    void StartRoll();

    // State, for the automation driver.
    const std::string& GameId() const { return gameId; }
    const GlimHomeSpinData* Row() const { return homeSpinData; }
    const ReelOrder& Order() const { return order_; }
    const HomeSpinOutcome& Outcome() const { return outcome_; }
    std::array<float, kReelCount> Angles() const;
    bool Rolling() const;
    bool ReelTurning(int reel) const;
    bool Busy() const { return busy_; }
    int SpinsPaid() const { return spinsPaid_; }
    Engine::Button* SpinButton() const { return spinBtn.Get(); }
    Engine::Button* AdsButton() const { return adsSpinBtn.Get(); }

private:
    void LoadSymbols();
    void ShowPrizeLabel();
    void RefreshButtons();
    void OnFreePress();
    void OnAdWatched();
    void RollOver();
    void Answer(HomeSpinPayout payout, bool watchedAd);
    void Done();
    Engine::Routine HitLight();
    std::shared_ptr<Engine::Sprite> Symbol(int n) const;

    std::string gameId;
    GlimHomeSpinData* homeSpinData = nullptr;
    Profile* profile = nullptr;
    Engine::Ref<HubHost> hub_;
    Engine::Ref<Engine::Button> spinBtn, adsSpinBtn;
    Engine::Ref<Engine::Text> spinCountText;
    std::array<Engine::Ref<GlimraWheelConroller>, kReelCount> reels_;
    ReelOrder order_{};
    HomeSpinOutcome outcome_;
    EngineRandom random_;
    bool busy_ = false;
    bool answered_ = false;
    int spinsPaid_ = 0;
};
