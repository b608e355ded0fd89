#pragma once
// The reward popups that close a level, and their contexts. Both offer an amount; both call back, as
// they exit, with whether the player watched their ad; neither pays anything itself (the level
// decides what the answer is worth and hands the credit to WalletCredits).
//
//   GetCoinsView    "+N" coins; claim or close keep N, the ad button (after a completed ad) doubles.
//                   Opens with the tone "success".
//   GetDollarsView  "+D" dollars; the dollars are paid only after the ad: the button that skips the
//                   ad says "NO, THANKS" so nobody takes it for a claim.
// Closing either without its ad asks for the popup interstitial. Each destroys itself on exit.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "ui/BaseContext.h"
#include "ui/BaseView.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

class GetCoinsViewContext : public TorviGame::BaseContext {
public:
    static constexpr const char* kPath = "View/GetCoinsView";
    GetCoinsViewContext(int goldNum, std::function<void(bool)> finishCallback)
        : BaseContext(TorviGame::UIType(kPath)),
          goldNum(goldNum),
          finishCallback(std::move(finishCallback)) {}
    int goldNum;
    std::function<void(bool watched)> finishCallback;
};

class GetDollarsViewContext : public TorviGame::BaseContext {
public:
    static constexpr const char* kPath = "View/GetDollarsView";
    GetDollarsViewContext(float DollarNum, std::function<void(bool)> finishCallback)
        : BaseContext(TorviGame::UIType(kPath)),
          DollarNum(DollarNum),
          finishCallback(std::move(finishCallback)) {}
    float DollarNum;
    std::function<void(bool watched)> finishCallback;
};

// What both popups share: the three buttons, the amount text, the ad answer and the exit.
class RewardPopupView : public TorviGame::BaseView {
public:
    Engine::Ref<Engine::Button> watchBtn, claimBtn, closeBtn;
    bool watchAds = false;

    void OnExit(TorviGame::BaseContext* context) override;
    void OnPause(TorviGame::BaseContext* context) override;
    void OnResume(TorviGame::BaseContext* context) override;

protected:
    // Finds the buttons at these paths and wires close, claim and the ad button.
    void WireButtons(const char* watchPath, const char* claimPath, const char* closePath, bool claimTone);
    Engine::Text* TextAt(const char* path) const;
    virtual void Answer(TorviGame::BaseContext& context, bool watched) = 0;

private:
    void Close(bool tone);
    bool answered_ = false;
};

class GetCoinsView : public RewardPopupView {
public:
    static void Reflect(Engine::Reflector& r) { BaseView::Reflect(r); }
    Engine::Ref<Engine::Text> getCoin;

    void OnEnter(TorviGame::BaseContext* context) override;
    void InitOnce(TorviGame::BaseContext* context) override;
    void AdsFinshDoubleCoin();
    void claimBtnClick();

protected:
    void Answer(TorviGame::BaseContext& context, bool watched) override;
};

class GetDollarsView : public RewardPopupView {
public:
    static constexpr const char* kSkipText = "NO, THANKS";
    static void Reflect(Engine::Reflector& r) { BaseView::Reflect(r); }
    Engine::Ref<Engine::Text> getDollars;

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;
    void AdsFinshDoubleDollar();

protected:
    void Answer(TorviGame::BaseContext& context, bool watched) override;
};
