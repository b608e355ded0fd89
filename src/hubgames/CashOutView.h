#pragma once
// CashOutView: what the hub's redeem view (GlimraRedeemView) and the arcade's (PaypalView) share. Two
// tabs: cash (a dollar payout to a PayPal account from a threshold on) and rewards (a gift card for
// tokens, in three sizes). Each card has an "input" and an "ok"; both are shown only while the card
// can be paid for, re-checked after every answer and every size choice. "ok" checks the typed
// account (CashOutAccount) before anything is sent, hands the order to the CashOutDesk and covers
// the view with the waiting overlay until the answer: "1005" confirms (the desk has debited),
// anything else shows the error toast with the code. Pressing a card (not its input or OK) lifts it
// and, after a pause, toasts what the card still needs. The back key closes the view unless the game's
// quit dialog takes it first (it does wherever it is installed); the desk settles a late answer all
// the same.
//
// Children: "wallet/bg", "wallet/label/cash" and "wallet/label/reward" (each with "Text", "count",
// "icon"), "wallet/cash_card" ("card0", "card1"), "wallet/reward_card" ("card2" with "Text",
// "banner/select", "banner/r0".."r2"), "top/back", "top/record". Cards have "input" and "ok".
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "framework/TorviEventManager.h"
#include "hubgames/CashOutDesk.h"
#include "ui/BaseView.h"

namespace Engine {
class Button;
class SceneObject;
class Transform;
}  // namespace Engine

class CashOutView : public TorviGame::BaseView {
public:
    static constexpr const char* kAcceptedToast =
        "The request has been submitted, please wait for 5 working days to check your mailbox!";
    static constexpr const char* kErrorToast = "Something went wrong, error code:";
    static constexpr const char* kBadAccountToast = "Please enter a valid PayPal account or e-mail address.";

    // What differs between the two views.
    struct Terms {
        std::array<int32_t, 3> giftPrices{};   // tokens per gift-card size
        std::array<int32_t, 3> giftDollars{};  // the sizes' dollar values
        float threshold = 100;                 // dollars: the cash-out threshold and payout
        CashOutDesk::From from = CashOutDesk::From::Hub;
        std::string clickTone;
        float hintPause = 1;                   // seconds before the card's hint
        bool thresholdGatesEverySend = false;  // the arcade's view asks for the threshold on every card
    };

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;
    void OnPause(TorviGame::BaseContext* context) override;
    void OnResume(TorviGame::BaseContext* context) override;
    void Update() override;

    void OnCashClick();
    void OnRewardesClick();
    void RewardSelectButtonClick(int index);
    void RefreshInputFieldStatus(Engine::Transform* card, bool isDollar);
    // The send action of a card's "ok".
    void Send(Engine::Transform* card, bool isDollar);
    void OnResponse(const std::string& code);

    // For the driver and tests.
    bool IsWaiting() const { return static_cast<bool>(lockLoadingObj); }
    int32_t CurrentPageIndex() const { return currentPageIndex; }
    int32_t CurrentSelectRewardIndex() const { return currentSelectRewardIndex; }
    const Terms& CurrentTerms() const { return terms; }

protected:
    virtual Terms MakeTerms() const = 0;
    virtual std::shared_ptr<TorviGame::BaseContext> RecordContext() const = 0;
    // Paints the tab labels for the chosen tab.
    virtual void PaintTabs(bool cashTab) = 0;
    virtual std::string BelowThresholdToast() const = 0;
    void Tone() const;

private:
    Engine::Routine CardSelect(Engine::Ref<Engine::Button> card);
    static bool InputFocused(const Engine::Transform* card);
    void RefreshCurrency();
    void RefreshAllCards();
    void ReleaseOverlay();
    bool Reachable(bool isDollar) const;

    Terms terms;
    int32_t currentSelectRewardIndex = 0;
    int32_t currentPageIndex = 0;
    int32_t cashOutRequestType = 0;
    Engine::Ref<Engine::SceneObject> lockLoadingObj;
    std::weak_ptr<TorviGame::BaseContext> ownContext;
    TorviGame::TorviEventHandler<TorviGame::TorviEventType::MoneyChanged> onMoney;
    TorviGame::TorviEventHandler<TorviGame::TorviEventType::CoinChanged> onCoin;
    bool listening = false;
};
