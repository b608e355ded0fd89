/*
 * Runs the cash-out page: two dollar cards, one gift card with three sizes, and the request behind
 * each card's ok button. InitOnce reads the terms and wires the buttons; RefreshInputFieldStatus
 * shows a card's input and ok button when Reachable finds the balance sufficient. Send checks the
 * balance and account and hands an order to CashOutDesk, which settles the wallet and answers
 * through OnResponse. lockLoadingObj marks the open request until ReleaseOverlay. Money and coin
 * events redraw the counts between OnEnter and OnExit.
 */
#include "hubgames/CashOutView.h"

#include "data/Profile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "framework/ResourceManager.h"
#include "framework/Utility.h"
#include "hub/ViewParts.h"
#include "hubgames/CashOutAccount.h"
#include "service/UserRecordSync.h"
#include "ui/ContextManager.h"

namespace {
constexpr float kCardLift = 150;
// The order matters: entries 0 and 1 are refreshed as dollar cards, entry 2 as the gift card.
constexpr const char* kCards[] = {"wallet/cash_card/card0", "wallet/cash_card/card1",
                                  "wallet/reward_card/card2"};
}  // namespace

void CashOutView::Tone() const {
    ViewParts::Tone(terms.clickTone);
}

bool CashOutView::InputFocused(const Engine::Transform* card) {
    Engine::InputField* input = ViewParts::InputAt(card, "input");
    return input && input->IsFocused();
}

void CashOutView::InitOnce(TorviGame::BaseContext*) {
    // The terms come first: the prices below, the threshold and the tone used by the calls at the
    // end all read them.
    terms = MakeTerms();
    Engine::Transform* root = GetTransform();
    ViewParts::OnClick(root, "wallet/label/cash", [this] { OnCashClick(); });
    ViewParts::OnClick(root, "wallet/label/reward", [this] { OnRewardesClick(); });
    ViewParts::OnClick(root, "top/back", [this] {
        Tone();
        TorviGame::ContextManager::Instance()->Pop();
    });
    ViewParts::OnClick(root, "top/record", [this] {
        Tone();
        TorviGame::ContextManager::Instance()->Push(RecordContext());
    });
    for (int i = 0; i < 3; ++i) {
        const std::string size = "wallet/reward_card/banner/r" + std::to_string(i);
        ViewParts::SetText(root, size + "/Text", std::to_string(terms.giftPrices[i]));
        ViewParts::OnClick(root, size, [this, i] { RewardSelectButtonClick(i); });
    }
    for (const char* path : kCards)
        if (Engine::Button* card = ViewParts::ButtonAt(root, path))
            card->onClick.AddListener([this, card = Engine::Ref<Engine::Button>(card)] {
                // A press on the card's own input field reaches the card as well: that is typing, not
                // a press of the card.
                if (!card || InputFocused(card->GetTransform())) return;
                Tone();
                // The card stays disabled until CardSelect ends. A second run begun in mid-lift
                // would take the raised height for the resting one, and the card would not come
                // back down to its place.
                card->SetInteractable(false);
                StartRoutine(CardSelect(card));
            });
    RefreshCurrency();
    RefreshInputFieldStatus(root->Find(kCards[0]), true);
    RefreshInputFieldStatus(root->Find(kCards[1]), true);
    // The starting tab and gift size are set through the click handlers, which also fill the gift
    // card's text and its input state.
    OnCashClick();
    RewardSelectButtonClick(0);
}

void CashOutView::OnEnter(TorviGame::BaseContext* context) {
    BaseView::OnEnter(context);
    ownContext = context->shared_from_this();
    // A repeated OnEnter must not add the listeners twice, as OnExit removes them once.
    if (listening) return;
    onMoney = [this](const TorviGame::ValueChangedArgs<float>&) { RefreshCurrency(); };
    onCoin = [this](const TorviGame::ValueChangedArgs<int32_t>&) { RefreshCurrency(); };
    TorviGame::TorviEventManager::Instance()->AddListener(onMoney);
    TorviGame::TorviEventManager::Instance()->AddListener(onCoin);
    listening = true;
    RefreshCurrency();
}

void CashOutView::OnExit(TorviGame::BaseContext* context) {
    if (listening) {
        TorviGame::TorviEventManager::Instance()->RemoveListener(onMoney);
        TorviGame::TorviEventManager::Instance()->RemoveListener(onCoin);
        listening = false;
    }
    ReleaseOverlay();
    BaseView::OnExit(context);
    DestroySelf();
}

void CashOutView::OnPause(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(false);
}
void CashOutView::OnResume(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(true);
}

void CashOutView::Update() {
    if (!Engine::Input::BackPressed()) return;
    auto* stack = TorviGame::ContextManager::Instance();
    // Back closes the page only while its own context is on top, so with another view above it the
    // press pops nothing here.
    if (auto mine = ownContext.lock(); mine && stack->PeekOrNull() == mine) stack->Pop();
}

void CashOutView::RefreshCurrency() {
    Profile* profile = UserRecordSync::CurrentProfile();
    if (!profile) return;
    ViewParts::SetText(GetTransform(), "wallet/label/cash/count", ViewParts::ShortestText(profile->Dollar()));
    ViewParts::SetText(GetTransform(), "wallet/label/reward/count", std::to_string(profile->Coin()));
}

void CashOutView::OnCashClick() {
    Tone();
    ViewParts::SetShown(GetTransform(), "wallet/cash_card", true);
    ViewParts::SetShown(GetTransform(), "wallet/reward_card", false);
    currentPageIndex = 0;
    PaintTabs(true);
}

void CashOutView::OnRewardesClick() {
    Tone();
    ViewParts::SetShown(GetTransform(), "wallet/cash_card", false);
    ViewParts::SetShown(GetTransform(), "wallet/reward_card", true);
    currentPageIndex = 1;
    PaintTabs(false);
}

void CashOutView::RewardSelectButtonClick(int index) {
    if (index < 0 || index > 2) return;
    Tone();
    Engine::Transform* marker = GetTransform()->Find("wallet/reward_card/banner/select");
    Engine::Transform* size = GetTransform()->Find("wallet/reward_card/banner/r" + std::to_string(index));
    // Both are children of the banner, so their local positions share one origin.
    if (marker && size) marker->SetLocalPosition(size->LocalPosition());
    ViewParts::SetText(GetTransform(), "wallet/reward_card/card2/Text",
                       "$" + std::to_string(terms.giftDollars[index]));
    // The index is stored before the refresh because Reachable looks up the gift price with it.
    currentSelectRewardIndex = index;
    RefreshInputFieldStatus(GetTransform()->Find(kCards[2]), false);
}

bool CashOutView::Reachable(bool isDollar) const {
    Profile* profile = UserRecordSync::CurrentProfile();
    if (!profile) return false;
    // Dollar cards compare with the threshold, the gift card with the price of the chosen size. An
    // exact match is enough: 500 coins reach a price of 500.
    return isDollar ? profile->Dollar() >= terms.threshold
                    : profile->Coin() >= terms.giftPrices[currentSelectRewardIndex];
}

void CashOutView::RefreshInputFieldStatus(Engine::Transform* card, bool isDollar) {
    if (!card) return;
    const bool reachable = Reachable(isDollar);
    ViewParts::SetShown(card, "input", reachable);
    ViewParts::SetShown(card, "ok", reachable);
    if (!reachable) return;
    if (Engine::Button* ok = ViewParts::ButtonAt(card, "ok")) {
        // This runs on every refresh, so the old listener is removed first; otherwise listeners
        // would pile up and one press would call Send several times.
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener([this, card, isDollar] { Send(card, isDollar); });
    }
}

void CashOutView::RefreshAllCards() {
    RefreshInputFieldStatus(GetTransform()->Find(kCards[0]), true);
    RefreshInputFieldStatus(GetTransform()->Find(kCards[1]), true);
    RefreshInputFieldStatus(GetTransform()->Find(kCards[2]), false);
}

void CashOutView::Send(Engine::Transform* card, bool isDollar) {
    Profile* profile = UserRecordSync::CurrentProfile();
    if (!profile || lockLoadingObj) return;
    // With this term set, a gift card too needs the dollar threshold, however many coins the
    // player has.
    if (terms.thresholdGatesEverySend && profile->Dollar() < terms.threshold)
        return TorviGame::Utility::MakeToast(BelowThresholdToast());
    Tone();
    if (!Reachable(isDollar)) return RefreshAllCards();  // the balance moved since the card was shown
    Engine::InputField* input = ViewParts::InputAt(card, "input");
    std::optional<std::string> account = CashOutAccount::Checked(input ? input->GetText() : "");
    if (!account) return TorviGame::Utility::MakeToast(kBadAccountToast);
    // Gift sizes give 0 to 2, dollars give 3.
    cashOutRequestType = isDollar ? 3 : currentSelectRewardIndex;
    CashOutDesk::Order order;
    order.kind = isDollar ? CashOutDesk::Kind::Dollars : CashOutDesk::Kind::GiftCard;
    // The payout is the threshold itself: with a threshold of 10 and a balance of 12.5, the order
    // is for 10.
    order.dollars = terms.threshold;
    order.tokens = terms.giftPrices[currentSelectRewardIndex];
    order.account = *account;
    order.from = terms.from;
    // The desk may answer after the page is closed, so the callback holds a Ref and tests it.
    Engine::Ref<CashOutView> self(this);
    const bool sent = CashOutDesk::Instance().Send(order, [self](const std::string& code) {
        if (self) self->OnResponse(code);
    });
    if (!sent) return TorviGame::Utility::MakeToast(std::string(kErrorToast) + ResultCodes::kNetworkError);
    lockLoadingObj =
        TorviGame::Utility::CreateLockLoading(GetTransform(), Engine::Color::Black().WithAlpha(0.25f));
}

void CashOutView::ReleaseOverlay() {
    if (!lockLoadingObj) return;
    // The overlay goes back to the pool while the resource manager is there, and is destroyed
    // otherwise; the Reset below lets Send run again.
    if (auto* resources = TorviGame::ResourceManager::Instance())
        resources->ReturnObjectToPool(lockLoadingObj.Get());
    else
        Engine::SceneObject::Destroy(lockLoadingObj.Get());
    lockLoadingObj.Reset();
}

void CashOutView::OnResponse(const std::string& code) {
    ReleaseOverlay();
    if (code == ResultCodes::kCashOutAccepted)
        TorviGame::Utility::MakeToast(kAcceptedToast);
    else
        TorviGame::Utility::MakeToast(kErrorToast + code);
    // On acceptance the desk has already debited the wallet, so both refreshes use the new
    // balance, and cards it no longer covers lose their input.
    RefreshCurrency();
    RefreshAllCards();
}

Engine::Routine CashOutView::CardSelect(Engine::Ref<Engine::Button> card) {
    Engine::Transform* moved = card->GetTransform();
    // A card resting at y 20 rises to 170 and later returns to 20.
    const float restY = moved->LocalPosition().y;
    Engine::Tweens::LocalMoveY(moved, restY + kCardLift, 0.5f);
    co_await Engine::Wait(terms.hintPause);
    Profile* profile = UserRecordSync::CurrentProfile();
    // The balance, tab and size are read after the pause, so the hint follows what the player has
    // chosen by then.
    if (profile && currentPageIndex == 1) {
        const int32_t price = terms.giftPrices[currentSelectRewardIndex];
        TorviGame::Utility::MakeToast(profile->Coin() < price
                                          ? "Almost there. Earn " + std::to_string(price) +
                                                " Tokens to exchange Amazon Card."
                                          : "Congratulation! Fill your email to recieve this Amazon Card.");
    } else if (profile) {
        TorviGame::Utility::MakeToast(profile->Dollar() >= terms.threshold
                                          ? "Congratulation! Fill your paypal account and sumbit."
                                          : BelowThresholdToast());
    }
    co_await Engine::Wait(5);
    // The card may have been destroyed during the wait.
    if (!card) co_return;
    Engine::Tweens::LocalMoveY(card->GetTransform(), restY, 0.5f);
    co_await Engine::Wait(0.5f);
    if (card) card->SetInteractable(true);
}
