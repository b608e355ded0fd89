/*
 * Takes a wheel spin from the press to the payout. Init prepares the allowances, parts and cells
 * and decides whether the wheel can be played. A press or a watched ad then spends one allowance,
 * StartRoll picks the cell and begins the turn, Update moves the disc, and RollOver waits for the
 * popup's answer and the fly-in. busy_ covers that whole path and keeps the buttons off. hitIndex
 * carries the choice from StartRoll to RollOver, so the payout comes from the chosen row and not
 * from the disc's angle.
 */
#include "hub/games/SpinGameWheelConroller.h"

#include "data/GameData.h"
#include "data/GlimGlobalConfigData.h"
#include "data/GlimRaffleData.h"
#include "data/GlimSpinGameData.h"
#include "data/Profile.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/GlimraReleaseManager.h"
#include "hub/HubContexts.h"
#include "hub/PrizeLimits.h"
#include "hub/ViewParts.h"
#include "hub/games/HubGameParts.h"
#include "plugins/ButtonAds.h"
#include "screens/MoneyText.h"
#include "service/ClaimTimerHelper.h"
#include "ui/ContextManager.h"

namespace {

// Both wheels read this one table. A row's position is also its cell number: row 3 dresses cell
// "inner/s3" and pays when hitIndex is 3.
const SpinGameRows& Rows() {
    return TorviGame::GameData::Instance()->glimSpinGameDataList;
}

// The label of a cell or of the reward panel: the count as a number, "$" before dollars.
std::string CountLabel(float count, bool dollars) {
    return (dollars ? "$" : "") + DollarText(count);
}

// Pays an answered prize: tokens and dollars fly in on `runner` (the hub credits them once, at the end
// of the flight, whatever happens to the runner meanwhile); tickets are added to the raffle at once.
Engine::RoutineHandle PayPrize(const SpinGamePayout& payout, Engine::Component* runner, HubHost* hub) {
    // Token and dollar prizes return the handle of their flight, which RollOver waits on. Tickets
    // are added before the return and need no wait. Gold pays nothing here, as its effect is the
    // change of wheel at the end of RollOver.
    switch (SpinGamePrizeType(payout.type)) {
        case SpinGamePrizeType::Token:
            if (payout.tokens > 0) return HubGameParts::FlyCoin(runner, hub, payout.tokens);
            break;
        case SpinGamePrizeType::Dollar:
            if (payout.dollars > 0) return HubGameParts::FlyMoney(runner, hub, payout.dollars);
            break;
        case SpinGamePrizeType::Raffle: {
            const auto& raffles = TorviGame::GameData::Instance()->glimRaffleDataList;
            if (payout.raffleIndex >= 0 && payout.raffleIndex < int(raffles.size())) {
                GlimRaffleData& raffle = *raffles[size_t(payout.raffleIndex)];
                raffle.SetCount(raffle.Count() + payout.tickets);
            }
            break;
        }
        case SpinGamePrizeType::Gold:
            break;
    }
    return {};
}

}  // namespace

void SpinGameWheelConroller::Reflect(Engine::Reflector& r) {
    r.Field("isGold", &SpinGameWheelConroller::isGold);
    r.Field("spriteArray", &SpinGameWheelConroller::spriteArray);
    r.Field("cellCount", &SpinGameWheelConroller::cellCount);
    r.Field("speed", &SpinGameWheelConroller::speed);
}

void SpinGameWheelConroller::Init(HubHost& hub) {
    hub_ = &hub;
    TorviGame::GameData& data = *TorviGame::GameData::Instance();
    // Returning here on the first Init leaves profile null and playable_ false, so presses, ads
    // and button refreshes all do nothing.
    if (data.profileList.empty() || data.glimGlobalConfigDataList.empty()) {
        Engine::Log::Error("the wheel \"" + Name() + "\" needs the profile and the hub settings tables");
        return;
    }
    profile = data.profileList[0].get();
    gcd = data.glimGlobalConfigDataList[0].get();
    refreshTimer = TorviGame::ClaimTimerHelper::Instance()->GetClaimTimer(kRefreshTimer);
    if (!refreshTimer) {
        Engine::Log::Error(std::string("the wheel's allowances have no claim timer \"") + kRefreshTimer +
                           "\"");
    } else {
        refreshTimer->Refresh();
        // Both wheels share the timer and the two counts, so the claim goes together with the
        // refill. The counts are set, not added to: with 2 free spins left and a setting of 5, the
        // player has 5, not 7.
        if (refreshTimer->IsReady()) {
            refreshTimer->Claim(TorviGame::ClaimMode::WhenReady);
            profile->SetSpinGameFreeCount(gcd->freeSpinGameCount);
            profile->SetSpinGameAdsCount(gcd->adsSpinGameCount);
        }
    }
    // Must come before playable_ is worked out and the cells are dressed, since both need the disc
    // it looks up.
    FindParts();
    const Engine::Result<> table = CheckSpinGameTable(Rows());
    // Play needs a valid table, the cell count that the outcome code expects and a disc to turn.
    // If one is missing, the wheel stays on the page with its free button off and its ad button
    // hidden.
    playable_ = table.ok && cellCount == kSpinGameCellCount && wheelRootTransform;
    if (!table) Engine::Log::Error("the wheel \"" + Name() + "\" cannot be played: " + table.error);
    if (cellCount != kSpinGameCellCount)
        Engine::Log::Error("the wheel \"" + Name() + "\" has " + std::to_string(cellCount) + " cells, not " +
                           std::to_string(kSpinGameCellCount));
    if (playable_) {
        candidateList = SpinGameCandidates(Rows());
        DressCells();
    }
    ApplyAngle();
    RefreshBtnStatus();
}

// Only a missing disc stops play. The other parts may be absent, so each is tested before it is
// used.
void SpinGameWheelConroller::FindParts() {
    Engine::Transform* root = GetTransform();
    wheelRootTransform = root->Find("wheel/outer");
    if (!wheelRootTransform) Engine::Log::Error("the wheel \"" + Name() + "\" has no disc \"wheel/outer\"");
    rewardText = ViewParts::ComponentAt<Engine::Text>(root, "reward/count");
    rewardTokenIconObj = ViewParts::ObjectAt(root, "reward/token_obj");
    rewardMoneyIconObj = ViewParts::ObjectAt(root, "reward/money_obj");
    rewardRaffleIconObj = ViewParts::ObjectAt(root, "reward/raffle_obj");
    freeBtn = ViewParts::ComponentAt<Engine::Button>(root, "wheel/btn");
    adsBtn = ViewParts::ComponentAt<Engine::Button>(root, "wheel/ads");
    adsButtonAds = ViewParts::ComponentAt<ButtonAds>(root, "wheel/ads");
    freeCountText = ViewParts::ComponentAt<Engine::Text>(root, "wheel/btn/free_count");
    adsCountText = ViewParts::ComponentAt<Engine::Text>(root, "wheel/btn/ads_count");
    if (freeBtn) {
        if (freeListener_) freeBtn->onClick.RemoveListener(freeListener_);  // a second Init wires it once
        freeListener_ = freeBtn->onClick.AddListener([this] { OnFreePress(); });
    }
    if (adsButtonAds)
        adsButtonAds->Init([self = Engine::Ref<SpinGameWheelConroller>(this)] {
            if (self) self->OnAdWatched();
        });
}

void SpinGameWheelConroller::DressCells() {
    const bool cashOut = hub_ && hub_->HaveCashOut();
    // Remembered so that FollowCashOut can tell when the cells no longer match the hub's setting.
    dressedForCashOut_ = cashOut;
    const SpinGameRows& rows = Rows();
    for (int i = 0; i < int(rows.size()); ++i) {
        const GlimSpinGameData& row = *rows[size_t(i)];
        const std::string cell = "inner/s" + std::to_string(i);
        auto* image = ViewParts::ComponentAt<Engine::Image>(wheelRootTransform.Get(), cell + "/Image");
        auto* label = ViewParts::ComponentAt<Engine::Text>(wheelRootTransform.Get(), cell + "/Text");
        // A dollar cell while dollars are not offered looks like a token cell.
        const bool dollars = row.type == int32_t(SpinGamePrizeType::Dollar) && cashOut;
        // Art index 0 is the token picture. A dollar row takes it while cash-out is off, and its
        // label loses the "$" for the same reason.
        const int32_t shownType = row.type == int32_t(SpinGamePrizeType::Dollar) && !cashOut ? 0 : row.type;
        if (image && shownType >= 0 && shownType < int32_t(spriteArray.size()) &&
            spriteArray[size_t(shownType)]) {
            image->SetSprite(spriteArray[size_t(shownType)]);
            image->SetNativeSize();
        }
        if (label) label->SetText(CountLabel(row.count, dollars));
    }
}

// Runs on the hub's tick, when the wheel is shown and just before a prize is chosen. It does
// nothing while the setting is unchanged, so frequent calls cost little.
void SpinGameWheelConroller::FollowCashOut() {
    if (playable_ && hub_ && hub_->HaveCashOut() != dressedForCashOut_) DressCells();
}

void SpinGameWheelConroller::TimerTick() {
    FollowCashOut();
}

// While this wheel was hidden, the other one may have spent from the shared allowances, so the
// buttons are read afresh. Before Init both calls do nothing.
void SpinGameWheelConroller::OnEnable() {
    FollowCashOut();
    RefreshBtnStatus();
}

void SpinGameWheelConroller::RefreshBtnStatus() {
    if (!profile) return;
    const int32_t freeCount = profile->SpinGameFreeCount();
    const int32_t adsCount = profile->SpinGameAdsCount();
    if (freeCountText)
        freeCountText->SetText(freeCount > 0 ? "FREE(" + std::to_string(freeCount) + ")" : "FREE");
    if (adsCountText) adsCountText->SetText("(" + std::to_string(adsCount) + ")");
    // Free spins go first. With 2 free and 3 ad spins left, the free button works and the ad
    // button is hidden; at 0 free and 3 ad spins, the free button is off and the ad button
    // appears.
    const bool idle = playable_ && !busy_;
    if (freeBtn) freeBtn->SetInteractable(idle && freeCount > 0);
    if (adsBtn) adsBtn->GetSceneObject()->SetActive(idle && freeCount <= 0 && adsCount > 0);
}

void SpinGameWheelConroller::OnFreePress() {
    // The state is checked here as well as on the button, so a press that arrives during a spin
    // cannot spend a second allowance.
    if (!playable_ || busy_ || !profile || profile->SpinGameFreeCount() <= 0) return;
    ViewParts::Tone("button_click");
    profile->SetSpinGameFreeCount(profile->SpinGameFreeCount() - 1);
    BeginAction();
}

// The ad spin is spent only once the ad has been watched. The free count is not looked at here,
// because RefreshBtnStatus shows the ad button only when no free spins are left.
void SpinGameWheelConroller::OnAdWatched() {
    if (!playable_ || busy_ || !profile || profile->SpinGameAdsCount() <= 0) return;
    profile->SetSpinGameAdsCount(profile->SpinGameAdsCount() - 1);
    BeginAction();
}

void SpinGameWheelConroller::BeginAction() {
    // Set before the refresh, which reads it to turn both buttons off.
    busy_ = true;
    RefreshBtnStatus();
    StartRoll();
}

int SpinGameWheelConroller::CellUnderPointer() const {
    return ::CellUnderPointer(WheelGeometry{cellCount, 0}, turn_.Angle());
}

void SpinGameWheelConroller::StartRoll() {
    // Brings the cells up to date with cash-out before the limits below read the same setting, so
    // that the choice and the labels agree.
    FollowCashOut();
    TorviGame::GameData& data = *TorviGame::GameData::Instance();
    const GlimraReleaseManager release(data, *profile);
    const PrizeLimits limits = CurrentPrizeLimits(*profile, release, hub_ && hub_->HaveCashOut());
    hitIndex = ChooseSpinGameCell(candidateList, Rows(), Wheel(), limits, random_).hitIndex;
    const WheelGeometry geometry{cellCount, 0};
    // The disc is not turned back between spins, so the distance is counted from the cell now
    // under the pointer. Counting from cell 0 would stop on the wrong cell after the first spin.
    const int extraCount = ExtraCells(geometry, CellUnderPointer(), hitIndex);
    isRolling = true;
    // Starts from the current angle, so the disc does not jump when a new spin begins.
    turn_.Begin(turn_.Angle(), TurnDegrees(geometry, extraCount, kSpinGameBaseTurns), speed);
}

void SpinGameWheelConroller::Update() {
    // Frames after the stop end here, so one turn starts RollOver once.
    if (!turn_.Turning()) return;
    const bool arrived = turn_.Advance(Engine::Time::DeltaTime());
    ApplyAngle();
    if (arrived) StartRoutine(RollOver());
}

void SpinGameWheelConroller::ApplyAngle() {
    if (wheelRootTransform)
        wheelRootTransform->SetLocalRotation(Engine::QuatFromEuler({0, 0, turn_.Angle()}));
}

// Runs once per turn and holds busy_ until the prize is settled. It lives on this component, so
// hiding the wheel cuts it short, while the popup's callback can still pay.
Engine::Routine SpinGameWheelConroller::RollOver() {
    co_await Engine::Wait(kRollOverPause);
    // Rolling ends after the pause, but busy_ stays set, so no new spin can start while the popup
    // is open.
    isRolling = false;
    const SpinGamePayout payout =
        SpinGamePayoutFor(*Rows()[size_t(hitIndex)], Wheel(),
                          int(TorviGame::GameData::Instance()->glimRaffleDataList.size()), random_);
    // A result with no tokens, dollars or tickets skips the popup and both waits.
    const bool prize = payout.tokens > 0 || payout.dollars > 0 || payout.tickets > 0;
    if (prize) {
        // Awaited conditions capture only `this`: the routine ends with the wheel anyway.
        answered_ = std::make_shared<bool>(false);
        OfferPrize(payout, answered_);
        co_await Engine::Until([this] { return *answered_; });
        // PayAnswer stores the new flight in the same call that marks the answer. Waiting for the
        // answer first means this checks the current flight and not one left from an earlier spin.
        co_await Engine::Until([this] { return !flight_.IsRunning(); });
    }
    ++spinsPaid_;
    // Cleared before any change of wheel. If the routine ended first, this wheel would come back
    // with its buttons still off.
    busy_ = false;
    RefreshBtnStatus();
    // Last: switching wheels hides this one, which ends this routine.
    if (hub_ && payout.nextWheel == SpinGameWheel::Gold) {
        // A payout that names the gold wheel selects it. After any other payout a gold wheel hands
        // back to the normal one, and a normal wheel stays.
        hub_->ChangeSpinGameMode(true);
    } else if (hub_ && isGold) {
        hub_->ChangeSpinGameMode(false);
    }
}

// The answered flag is shared between RollOver, which waits on it, and the popup's callback, which
// may outlive this wheel.
void SpinGameWheelConroller::OfferPrize(const SpinGamePayout& payout, std::shared_ptr<bool> answered) {
    HubHost* hub = hub_.Get();
    // Raffle tickets have a popup of their own; tokens and dollars share the prize popup.
    const char* field = payout.tickets > 0 ? "winRaffleViewPrefab" : "winViewPrefab";
    if (!hub || !hub->ViewTemplate(field)) {
        Engine::Log::Error("the wheel's prize popup cannot open; the prize is paid without it");
        *answered = true;
        // Without a popup there is no ad offer, so the plain amount is paid. The flag is already
        // set, which lets RollOver go on.
        PayAnswer(payout, false);
        return;
    }
    // The callback owns copies of the payout and the flag and tests its Ref to the wheel, so it
    // works after the wheel has gone. The flag makes a second answer pay nothing.
    auto finish = [self = Engine::Ref<SpinGameWheelConroller>(this), hubRef = Engine::Ref<HubHost>(hub),
                   payout, answered](bool watchedAd) {
        if (*answered) return;
        *answered = true;
        if (self) return self->PayAnswer(payout, watchedAd);
        // The wheel went while the popup was open: the hub still pays.
        PayPrize(watchedAd ? WithSpinGameAd(payout) : payout, hubRef.Get(), hubRef.Get());
    };
    if (payout.tickets > 0) {
        // Tickets are always offered x2 for an ad.
        const std::string& raffleId =
            TorviGame::GameData::Instance()->glimRaffleDataList[size_t(payout.raffleIndex)]->id;
        TorviGame::ContextManager::Instance()->Push(
            std::make_shared<GlimraWinRaffleViewContext>(*hub, raffleId, payout.tickets, std::move(finish)));
        return;
    }
    auto context = std::make_shared<GlimraWinViewContext>(*hub);
    context->tokenCount = payout.tokens;
    context->moneyValue = payout.dollars;
    context->multipleAble = payout.adOffer;  // x4 while the prize is small
    context->finishCallback = std::move(finish);
    TorviGame::ContextManager::Instance()->Push(context);
}

// The payout is taken by value, so raising it for the ad leaves the caller's copy as it was.
void SpinGameWheelConroller::PayAnswer(SpinGamePayout payout, bool watchedAd) {
    if (watchedAd) payout = WithSpinGameAd(payout);
    HubHost* hub = hub_.Get();
    // A hidden wheel cannot run the flight, so the hub runs it instead.
    Engine::Component* runner =
        GetSceneObject()->ActiveInHierarchy() ? static_cast<Engine::Component*>(this) : hub;
    // Kept so that RollOver can wait for the icons to land before the buttons come back.
    flight_ = PayPrize(payout, runner, hub);
    // Uses the raised payout, so the panel shows what was paid: 3 tickets doubled by an ad read 6.
    ShowReward(payout);
}

// At most one of the three icons is on, chosen by the payout's type. For a type with no amount to
// show, the text keeps its last value.
void SpinGameWheelConroller::ShowReward(const SpinGamePayout& payout) {
    const auto type = SpinGamePrizeType(payout.type);
    if (rewardText) {
        if (type == SpinGamePrizeType::Token) rewardText->SetText(std::to_string(payout.tokens));
        if (type == SpinGamePrizeType::Dollar) rewardText->SetText(DollarText(payout.dollars));
        if (type == SpinGamePrizeType::Raffle) rewardText->SetText(std::to_string(payout.tickets));
    }
    if (rewardTokenIconObj) rewardTokenIconObj->SetActive(type == SpinGamePrizeType::Token);
    if (rewardMoneyIconObj) rewardMoneyIconObj->SetActive(type == SpinGamePrizeType::Dollar);
    if (rewardRaffleIconObj) rewardRaffleIconObj->SetActive(type == SpinGamePrizeType::Raffle);
}
