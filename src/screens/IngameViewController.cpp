/*
 * Switches the playing, revive and end views by the state of the running level. OnShow hides all
 * three, subscribes to the level's state changes and installs its hooks; from then on a state
 * change goes through OnGameStateChanged to Apply, at once for playing and through the AfterDelay
 * routine for the others. level_ and token_ hold the one current subscription, and StopListening
 * must clear them before another level is followed. The end view also opens outside Apply, through
 * the showEndView hook.
 */
#include "screens/IngameViewController.h"

#include <memory>

#include "arcade/IngameManager.h"
#include "engine/assets/FieldCodec.h"
#include "plugins/AttributionHandler.h"
#include "screens/EndGameViewController.h"
#include "screens/FlyCoinController.h"
#include "screens/PlayingViewController.h"
#include "screens/ReviveViewController.h"
#include "screens/RewardPopups.h"
#include "screens/TopViewController.h"
#include "screens/ViewManager.h"
#include "screens/WalletCredits.h"
#include "ui/ContextManager.h"

namespace {
constexpr int kFlyIcons = 25;
constexpr float kFlyRadius = 150;  // reference pixels
constexpr float kFlyWait = 0.3f, kFlyTime = 1.0f;

// An unset view is skipped, so a template that lacks one of the three views still works with the
// others.
template <class T>
void SetShown(const Engine::Ref<T>& view, bool shown) {
    if (view) view->GetSceneObject()->SetActive(shown);
}

// The fly-in of a decided reward, with its credit handed to the wallet side at once.
void FlyAndCredit(IngameManager::FlyType type, float dollars, int coins) {
    ViewManager* views = ViewManager::Instance();
    TopViewController* top = views ? views->GetTopViewController() : nullptr;
    const bool isCoin = type == IngameManager::FlyType::coin;
    // The credit comes first and does not depend on the animation: with no view manager or fly
    // controller the reward still reaches the wallet. The type picks which amount counts, so a
    // coin reward of 50 passes coins = 50 and ignores dollars.
    if (WalletCredits* wallet = WalletCredits::Instance()) {
        if (isCoin)
            wallet->CreditCoins(coins, IngameManager::kCreditAfterSeconds);
        else
            wallet->CreditDollars(dollars, IngameManager::kCreditAfterSeconds);
    }
    FlyCoinController* fly = FlyCoinController::Instance();
    // Coins fly to the coin counter and dollars to the dollar counter; without a top bar the
    // target is null.
    Engine::Transform* target = top ? (isCoin ? top->coinTrs.Get() : top->DollarTrs.Get()) : nullptr;
    if (fly && views)
        fly->FlyCoin(isCoin ? "Prefab/money_particle" : "Prefab/token_particle",
                     views->GetTransform()->Position(), target, kFlyIcons, kFlyRadius, kFlyWait, kFlyTime);
}
}  // namespace

void IngameViewController::Reflect(Engine::Reflector& r) {
    r.Field("playingViewControl", &IngameViewController::playingViewControl);
    r.Field("reviveViewControl", &IngameViewController::reviveViewControl);
    r.Field("endGameViewControl", &IngameViewController::endGameViewControl);
}

void IngameViewController::Awake() {
    Engine::SceneObject* self = GetSceneObject();
    // A reference set by the template wins; only an unset one is searched for among the children.
    // The true argument is needed because these views may be inactive at this point.
    if (!playingViewControl) playingViewControl = self->GetComponentInChildren<PlayingViewController>(true);
    if (!reviveViewControl) reviveViewControl = self->GetComponentInChildren<ReviveViewController>(true);
    if (!endGameViewControl) endGameViewControl = self->GetComponentInChildren<EndGameViewController>(true);
}

void IngameViewController::OnShow() {
    // Drops the subscription to the previous level first; otherwise a repeated OnShow would
    // overwrite token_ and leave the old subscription running.
    StopListening();
    // Hidden before the level is looked up, so with no level the screen stays empty instead of
    // showing an old view.
    SetShown(playingViewControl, false);
    SetShown(reviveViewControl, false);
    SetShown(endGameViewControl, false);
    IngameManager* level = IngameManager::Instance();
    if (!level) return;
    level_ = level;
    // The handler holds a plain this, so the subscription must not outlive the view; the token is
    // kept for StopListening to end it.
    token_ = level->GameStateChanged.Subscribe([this](IngameState state) { OnGameStateChanged(state); });
    // The hooks go in before Apply, since the playing view's OnShow calls back into the level, and
    // progress reported from there needs its receiver.
    TakeOverLevelHooks(*level);
    // The level may have started before this view: a level already playing is shown at once.
    if (level->GetIngameState() == IngameState::Ingame_Playing) Apply(IngameState::Ingame_Playing);
}

void IngameViewController::TakeOverLevelHooks(IngameManager& level) {
    level.tapToContinue = false;
    // A Ref is captured rather than this, because the level keeps the hook and StopListening does
    // not remove it. Once the view is gone the call does nothing.
    level.levelProgressChanged = [self = Engine::Ref<IngameViewController>(this)](float progress) {
        if (self && self->playingViewControl) self->playingViewControl->UpdateLevelProgress(progress);
    };
    level.pushDollarPopup = [](float amount, std::function<void(bool)> done) {
        TorviGame::ContextManager::Instance()->Push(
            std::make_shared<GetDollarsViewContext>(amount, std::move(done)));
    };
    // The amount arrives as a float and is cut to whole coins, so 12.9 becomes 12.
    level.pushCoinPopup = [](float amount, std::function<void(bool)> done) {
        TorviGame::ContextManager::Instance()->Push(
            std::make_shared<GetCoinsViewContext>(int(amount), std::move(done)));
    };
    level.showEndView = [self = Engine::Ref<IngameViewController>(this)] {
        if (self) self->ShowEndView();
    };
    level.flyReward = FlyAndCredit;
    level.stageCompleted = [](int stage) { AttributionHandler::Instance()->TrackingLevelComplete(stage); };
}

void IngameViewController::ShowEndView() {
    SetShown(endGameViewControl, true);
    if (endGameViewControl) endGameViewControl->OnShow();
}

// Only playing is shown without a wait. A state with no case here leaves the views as they are.
void IngameViewController::OnGameStateChanged(IngameState state) {
    switch (state) {
        case IngameState::Ingame_Playing:
            Apply(state);
            break;
        case IngameState::Ingame_Revive:
            StartRoutine(AfterDelay(this, 0.1f, state));
            break;
        case IngameState::Ingame_GameOver:
        case IngameState::Ingame_CompletedLevel:
            StartRoutine(AfterDelay(this, 0.3f, state));
            break;
    }
}

// Static with a Ref parameter, because the coroutine outlives the call and the view can go away
// during the wait. StopListening clears level_, so a delay still pending when the view is disabled
// ends without showing anything. For example, a revive state left for playing after 0.05 s no
// longer matches at 0.1 s and is dropped.
Engine::Routine IngameViewController::AfterDelay(Engine::Ref<IngameViewController> self, float delay,
                                                 IngameState state) {
    co_await Engine::Wait(delay);
    // A state the level has already left by now (a revive within the delay) is not shown.
    if (self && self->level_ && self->level_->GetIngameState() == state) self->Apply(state);
}

void IngameViewController::Apply(IngameState state) {
    switch (state) {
        case IngameState::Ingame_Playing:
            // Runs on each entry into play, including the return from a revive, so the playing
            // view sets itself up again; it keeps its level bar when the level reports a revive.
            SetShown(playingViewControl, true);
            if (playingViewControl) playingViewControl->OnShow();
            SetShown(reviveViewControl, false);
            SetShown(endGameViewControl, false);
            break;
        case IngameState::Ingame_Revive:
            SetShown(reviveViewControl, true);
            if (reviveViewControl) reviveViewControl->OnShow();
            SetShown(playingViewControl, false);
            SetShown(endGameViewControl, false);
            break;
        case IngameState::Ingame_GameOver:
            SetShown(reviveViewControl, false);
            SetShown(playingViewControl, false);
            ShowEndView();
            break;
        // The end view is left untouched, so one that the level opened through showEndView during
        // the 0.3 s stays up.
        case IngameState::Ingame_CompletedLevel:
            SetShown(reviveViewControl, false);
            SetShown(playingViewControl, false);
            break;
    }
}

void IngameViewController::StopListening() {
    // Unsubscribing needs level_, so it comes before the reset. A zero token means no
    // subscription, which makes repeated calls harmless.
    if (level_ && token_) level_->GameStateChanged.Unsubscribe(token_);
    level_.Reset();
    token_ = 0;
}

void IngameViewController::OnDisable() {
    StopListening();
}
