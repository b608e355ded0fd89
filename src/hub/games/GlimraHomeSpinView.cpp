/*
 * Plays one card on three reels and pays its prize. InitOnce finds the card's row, the view's
 * parts and the symbols. A free press or a watched ad then sets busy_ and calls StartRoll, which
 * decides the outcome first and steers the reels to show it. The last reel's arrival calls
 * RollOver, which pays directly or through the popup, and Done clears busy_. Because busy_ is held
 * from the press until Done, one spin runs at a time and outcome_ stays the one being paid.
 */
#include "hub/games/GlimraHomeSpinView.h"

#include <utility>

#include "data/GameData.h"
#include "data/GlimHomeSpinData.h"
#include "data/Profile.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Utility.h"
#include "hub/GlimraReleaseManager.h"
#include "hub/HubContexts.h"
#include "hub/PrizeLimits.h"
#include "hub/ViewParts.h"
#include "hub/games/GlimraHomeSpinViewContext.h"
#include "hub/games/GlimraWheelConroller.h"
#include "hub/games/HubGameParts.h"
#include "plugins/ButtonAds.h"
#include "plugins/PluginManager.h"
#include "screens/MoneyText.h"
#include "ui/ContextManager.h"

namespace {
constexpr std::array<const char*, kReelCount> kReelPaths{"root/wheel1", "root/wheel2", "root/wheel3"};
}

void GlimraHomeSpinView::Reflect(Engine::Reflector& r) {
    BaseView::Reflect(r);
    r.Field("lightObj", &GlimraHomeSpinView::lightObj);
}

void GlimraHomeSpinView::InitOnce(TorviGame::BaseContext* context) {
    Engine::Transform* root = GetTransform();
    hub_ = HubHost::Find();
    auto& data = *TorviGame::GameData::Instance();
    profile = data.profileList.empty() ? nullptr : data.profileList[0].get();
    if (auto* spin = dynamic_cast<GlimraHomeSpinViewContext*>(context)) gameId = spin->gameId;
    const auto row = data.glimHomeSpinDataDictionary.find(gameId);
    homeSpinData = row == data.glimHomeSpinDataDictionary.end() ? nullptr : row->second;
    // Without a row or a profile the view still opens and its back button works, but both spin
    // buttons stay off, since RefreshButtons asks for both.
    if (!homeSpinData || !profile)
        Engine::Log::Error("the home-spin reels have no card \"" + gameId + "\" to play");

    if (auto* back = ViewParts::ComponentAt<Engine::Button>(root, "currency/back"))
        back->onClick.AddListener([] {
            ViewParts::Tone("button_click");
            TorviGame::ContextManager::Instance()->Pop();
        });
    if (auto* help = ViewParts::ComponentAt<Engine::Button>(root, "help"))
        help->onClick.AddListener([this] {
            if (hub_)
                TorviGame::ContextManager::Instance()->Push(
                    std::make_shared<GlimraOfficialRulesViewContext>(*hub_, "1003"));
        });
    for (size_t k = 0; k < reels_.size(); ++k) {
        // A reel that is not found stays null in its slot, so index k keeps its meaning; the later
        // loops skip it.
        reels_[k] = ViewParts::ComponentAt<GlimraWheelConroller>(root, kReelPaths[k]);
        if (!reels_[k])
            Engine::Log::Error(std::string("the home-spin view has no reel \"") + kReelPaths[k] + "\"");
    }
    spinBtn = ViewParts::ComponentAt<Engine::Button>(root, "root/input/spin");
    adsSpinBtn = ViewParts::ComponentAt<Engine::Button>(root, "root/input/ads");
    spinCountText = ViewParts::ComponentAt<Engine::Text>(root, "root/input/spin/count");
    if (spinBtn) spinBtn->onClick.AddListener([this] { OnFreePress(); });
    // The ad's answer may come after the view has gone, so the callback tests a Ref instead of
    // holding `this`.
    if (auto* ads = ViewParts::ComponentAt<ButtonAds>(root, "root/input/ads"))
        ads->Init([self = Engine::Ref<GlimraHomeSpinView>(this)] {
            if (self) self->OnAdWatched();
        });
    if (lightObj) lightObj->SetActive(false);
    // A notch covers the top of the screen: the top bar moves below it.
    if (auto* bar = ViewParts::ObjectAt(root, "currency"); bar && TorviGame::Utility::IsBangScreen())
        if (Engine::RectTransform* rect = bar->GetRectTransform())
            rect->SetAnchoredPosition(rect->AnchoredPosition() - glm::vec2(0, kNotchShift));
    // LoadSymbols and ShowPrizeLabel read homeSpinData without a test, so a view without a card
    // must leave here, after the buttons are wired.
    if (!homeSpinData) return RefreshButtons();
    LoadSymbols();
    ShowPrizeLabel();
    RefreshButtons();
    // An ad that becomes ready later makes the ad spin usable without another spin first.
    Repeat(kAdCheckSeconds, kAdCheckSeconds, [this] {
        if (!busy_) RefreshButtons();
    });
}

void GlimraHomeSpinView::OnEnter(TorviGame::BaseContext* context) {
    BaseView::OnEnter(context);
    ViewParts::Tone("ui_in");
}

void GlimraHomeSpinView::OnExit(TorviGame::BaseContext* context) {
    BaseView::OnExit(context);
    DestroySelf();
}

// Image id "a1" and n = 3 load "sprites/symbol/a1_3". Needs homeSpinData to be set.
std::shared_ptr<Engine::Sprite> GlimraHomeSpinView::Symbol(int n) const {
    return Engine::Sprite::LoadResource("sprites/symbol/" + homeSpinData->imageId + "_" + std::to_string(n));
}

void GlimraHomeSpinView::LoadSymbols() {
    if (auto* target = ViewParts::ComponentAt<Engine::Image>(GetTransform(), "root/target")) {
        target->SetSprite(Symbol(homeSpinData->targetId));
        target->SetNativeSize();
    }
    // Kept in a member because StartRoll needs it to turn the chosen symbols into cells. The reels
    // all get the same list, so one order serves them all.
    order_ = ShuffledReelOrder(random_);
    std::vector<std::shared_ptr<Engine::Sprite>> spriteList;
    for (int n : order_) spriteList.push_back(Symbol(n));
    for (auto& reel : reels_)
        if (reel) reel->Reset(spriteList);
}

void GlimraHomeSpinView::ShowPrizeLabel() {
    Engine::Transform* root = GetTransform();
    const bool cashOut = hub_ && hub_->HaveCashOut();
    // A card with hitType 0, or a hub without cash-out, shows tokens. A row with hitType 2, token
    // 300 and dollar 1.5 shows its dollars with cash-out and "WIN 300" without it.
    const bool tokenCard = homeSpinData->hitType == 0 || !cashOut;
    const bool dollarShown = !tokenCard && homeSpinData->dollar > 0;
    if (auto* token = ViewParts::ObjectAt(root, "root/win/token")) token->SetActive(tokenCard);
    if (auto* money = ViewParts::ObjectAt(root, "root/win/money")) money->SetActive(dollarShown);
    auto* text = ViewParts::ComponentAt<Engine::Text>(root, "root/win/Text");
    if (!text) return;
    if (tokenCard)
        text->SetText("WIN " + std::to_string(homeSpinData->token));
    else if (dollarShown)
        text->SetText("WIN " + DollarText(homeSpinData->dollar));
}

void GlimraHomeSpinView::RefreshButtons() {
    // The row may be null here, because InitOnce also calls this for a card it did not find.
    const bool free = homeSpinData && homeSpinData->FreeSpin() != 0;
    if (spinCountText) spinCountText->SetText(free ? "(1)" : "(0)");
    const bool idle = homeSpinData && profile && !busy_;
    if (spinBtn) spinBtn->SetInteractable(idle && free);
    // An ad spin does not depend on the free spin, only on an idle view and a ready ad.
    if (adsSpinBtn) adsSpinBtn->SetInteractable(idle && PluginManager::Instance()->IsRewardedAdsReady());
}

void GlimraHomeSpinView::OnFreePress() {
    // Tests again what RefreshButtons shows on the button, so a press that comes through after the
    // state has changed starts nothing.
    if (busy_ || !homeSpinData || !profile || homeSpinData->FreeSpin() == 0) return;
    ViewParts::Tone("button_click");
    busy_ = true;
    // Spent before the reels move, so leaving the view in mid-roll does not give the free spin
    // back.
    homeSpinData->SetFreeSpin(0);
    RefreshButtons();
    StartRoll();
}

// The spin was earned by the ad, so FreeSpin is left as it is and a free spin still in hand can be
// played later.
void GlimraHomeSpinView::OnAdWatched() {
    if (busy_ || !homeSpinData || !profile) return;
    busy_ = true;
    RefreshButtons();
    StartRoll();
}

void GlimraHomeSpinView::StartRoll() {
    const GlimraReleaseManager release(*TorviGame::GameData::Instance(), *profile);
    // Worked out anew for each spin, because the profile may have changed since the last one.
    const PrizeLimits limits = CurrentPrizeLimits(*profile, release, hub_ && hub_->HaveCashOut());
    // The result is fixed before a reel moves; the motion only shows it.
    outcome_ = DecideHomeSpin(*homeSpinData, limits, random_);
    // Reels stand where the last spin left them, so the turns are worked out from their present
    // angles as well as from the symbol order and the wanted symbols.
    const auto turns = SteerReels(order_, outcome_.hitSymbols, Angles());
    for (size_t k = 0; k < reels_.size(); ++k) {
        if (!reels_[k]) continue;
        // Only the third reel, which turns longest, ends the spin.
        std::function<void()> then;
        if (k + 1 == reels_.size())
            then = [self = Engine::Ref<GlimraHomeSpinView>(this)] {
                if (self) self->RollOver();
            };
        reels_[k]->StartToRoll(turns[k].extraCount, turns[k].baseTurns, std::move(then));
    }
    // With no last reel there is no arrival to wait for. Without this call busy_ would stay set
    // and both buttons would stay off.
    if (!reels_.back()) RollOver();
}

std::array<float, kReelCount> GlimraHomeSpinView::Angles() const {
    std::array<float, kReelCount> angles{};
    // A missing reel counts as angle 0, so the array keeps one entry per reel for SteerReels.
    for (size_t k = 0; k < reels_.size(); ++k) angles[k] = reels_[k] ? reels_[k]->Angle() : 0.0f;
    return angles;
}

bool GlimraHomeSpinView::ReelTurning(int reel) const {
    // `reel` must lie between 0 and kReelCount - 1; it is used as an index without a check.
    const auto& wheel = reels_[size_t(reel)];
    return wheel && wheel->Turning();
}

bool GlimraHomeSpinView::Rolling() const {
    for (const auto& reel : reels_)
        if (reel && reel->Turning()) return true;
    return false;
}

// A spin without a hit ends at once, with no light. A hit that needs no popup, or whose popup
// cannot open, is paid here without an ad. Otherwise the popup's callback pays later, and busy_
// stays set until it does.
void GlimraHomeSpinView::RollOver() {
    const HomeSpinPayout payout = HomeSpinPayoutFor(*homeSpinData, outcome_);
    if (outcome_.hitType == RewardHitType::NoHit) return Done();
    StartRoutine(HitLight());
    HubHost* hub = hub_.Get();
    if (!payout.popup || !hub || !hub->ViewTemplate("winViewPrefab")) {
        if (payout.popup)
            Engine::Log::Error("the reels' prize popup cannot open; the prize is paid without it");
        Answer(payout, false);
        return Done();
    }
    auto context = std::make_shared<GlimraWinViewContext>(*hub);
    context->tokenCount = payout.prize.tokens;
    context->moneyValue = payout.prize.dollars;
    context->multipleAble = true;
    // Shared, so that copies of the callback use the same flag.
    auto answered = std::make_shared<bool>(false);
    context->finishCallback = [self = Engine::Ref<GlimraHomeSpinView>(this),
                               hubRef = Engine::Ref<HubHost>(hub), payout, answered](bool watchedAd) {
        // exchange sets the flag and returns its old value: the first answer reads false and pays,
        // while a second reads true and stops, so the prize is not paid twice.
        if (std::exchange(*answered, true)) return;
        if (self) {
            self->Answer(payout, watchedAd);
            return self->Done();
        }
        // The view went while the popup was open: the hub still pays.
        const CardPrize prize = watchedAd ? WithCardAd(payout.prize) : payout.prize;
        // Here the hub stands in for the view as the first argument too, since the view that would
        // fly the icons no longer exists.
        if (prize.dollars > 0)
            HubGameParts::FlyMoney(hubRef.Get(), hubRef.Get(), prize.dollars);
        else if (prize.tokens > 0)
            HubGameParts::FlyCoin(hubRef.Get(), hubRef.Get(), prize.tokens);
    };
    TorviGame::ContextManager::Instance()->Push(context);
}

// Pays one currency: dollars when there are some, otherwise tokens. A prize with neither flies
// nothing. A watched ad passes the prize through WithCardAd first, as the callback in RollOver
// does when the view has gone.
void GlimraHomeSpinView::Answer(HomeSpinPayout payout, bool watchedAd) {
    const CardPrize prize = watchedAd ? WithCardAd(payout.prize) : payout.prize;
    // The icons fly into this view's own counters: the hub's top bar is under the view.
    if (prize.dollars > 0)
        HubGameParts::FlyMoney(this, hub_.Get(), prize.dollars, GetTransform()->Find("currency/money"));
    else if (prize.tokens > 0)
        HubGameParts::FlyCoin(this, hub_.Get(), prize.tokens, GetTransform()->Find("currency/coin"));
}

void GlimraHomeSpinView::Done() {
    ++spinsPaid_;
    // Cleared before RefreshButtons, which reads it; in the other order the buttons would stay
    // off.
    busy_ = false;
    RefreshButtons();
}

// Runs beside the payout and does not delay it. Each round takes 2 * kLightSeconds and ends with
// the light off, so the light is dark when the routine finishes.
Engine::Routine GlimraHomeSpinView::HitLight() {
    if (!lightObj) co_return;
    for (int i = 0; i < kLightBlinks; ++i) {
        lightObj->SetActive(true);
        co_await Engine::Wait(kLightSeconds);
        lightObj->SetActive(false);
        co_await Engine::Wait(kLightSeconds);
    }
}
