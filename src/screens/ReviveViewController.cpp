/*
 * Runs the revive offer from its slide-in to the player's choice. OnShow moves the count text and
 * the revive button into place and starts Countdown, a coroutine that drains the timer image and
 * then scales the decline button in. From there ReviveAction lets the level go on, or
 * CloseReviveViewBtn resets and reloads it. Countdown and ReviveAction both test the level's
 * Ingame_Revive state, so a late tick or a late ad answer changes nothing once that state has
 * passed. OnDisable restores the hidden layout that the next OnShow starts from.
 */
#include "screens/ReviveViewController.h"

#include <string>

#include "arcade/IngameManager.h"
#include "arcade/PlayerController.h"
#include "arcade/ServicesManager.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/RewardedAds.h"
#include "screens/ViewManager.h"

namespace {
// With no level at all this is false too, which ends the countdown instead of leaving it to
// dereference null.
bool StillWaitingForRevive() {
    IngameManager* level = IngameManager::Instance();
    return level && level->GetIngameState() == IngameState::Ingame_Revive;
}
}  // namespace

void ReviveViewController::Reflect(Engine::Reflector& r) {
    r.Field("reviveCountTxt", &ReviveViewController::reviveCountTxt);
    r.Field("reviveButtonTrans", &ReviveViewController::reviveButtonTrans);
    r.Field("closeReviveViewButtonTrans", &ReviveViewController::closeReviveViewButtonTrans);
    r.Field("waitTimeImage", &ReviveViewController::waitTimeImage);
    r.Field("buttonAds", &ReviveViewController::buttonAds);
}

// The decline listener is added here and not in OnShow, where every further showing would add
// another one and a single press would then run the handler several times.
void ReviveViewController::Awake() {
    if (!closeReviveViewButtonTrans) return;
    if (auto* decline = closeReviveViewButtonTrans->GetSceneObject()->GetComponent<Engine::Button>())
        decline->onClick.AddListener([this] { CloseReviveViewBtn(); });
}

void ReviveViewController::OnShow() {
    IngameManager* level = IngameManager::Instance();
    if (reviveCountTxt) {
        // The cast drops the fraction, so a wait time of 4.9 shows as "4"; without a level the
        // text falls back to "5".
        reviveCountTxt->SetText(std::to_string(int(level ? level->ReviveWaitTime() : 5)));
        if (auto* rect = reviveCountTxt->GetRectTransform())
            ViewManager::MoveRect(rect, rect->AnchoredPosition(), {0, rect->AnchoredPosition().y}, 0.5f);
    }
    if (reviveButtonTrans)
        ViewManager::MoveRect(reviveButtonTrans.Get(), reviveButtonTrans->AnchoredPosition(),
                              {0, reviveButtonTrans->AnchoredPosition().y}, 0.5f);
    StartRoutine(Countdown(this));
    // The button needs wiring only once, so later showings skip it. The callback holds a Ref,
    // because the ad may end after this view is gone.
    if (isFirstOnShow && buttonAds) {
        isFirstOnShow = false;
        RewardedAds::InitButton(buttonAds.Get(), [self = Engine::Ref<ReviveViewController>(this)] {
            if (self) self->ReviveAction();
        });
    }
}

// Runs beside the slide-in, in steps of the frame time at its start: the decline button comes two
// seconds after the offer opens.
Engine::Routine ReviveViewController::Countdown(Engine::Ref<ReviveViewController> self) {
    float t = kDeclineAfterSeconds;
    // The floor of 1/120 s keeps the step above zero; with a frame time of 0 the loop would never
    // count down. A frame time of 0.02 s gives about 100 steps for the two seconds.
    const float step = std::max(Engine::Time::DeltaTime(), 1.0f / 120.0f);
    while (self && t > 0 && StillWaitingForRevive()) {
        t -= step;
        self->countdownLeft = std::max(t, 0.0f);
        // Half of t maps the two seconds onto a fill from 1 to 0: t = 2 is full, t = 0.5 is a
        // quarter. A different kDeclineAfterSeconds needs a different factor here.
        if (self->waitTimeImage) self->waitTimeImage->SetFillAmount(t * 0.5f);
        co_await Engine::Wait(step);
    }
    // Time left over means the level stopped waiting early, so the decline button stays hidden.
    if (!self || t > 0) co_return;
    ViewManager::ScaleRect(self->closeReviveViewButtonTrans.Get(), 0, 1, 0.5f);
}

void ReviveViewController::ReviveAction() {
    IngameManager* level = IngameManager::Instance();
    // The ad can finish after the level has left the revive state; continuing the game then would
    // act on a level that is no longer waiting.
    if (!level || level->GetIngameState() != IngameState::Ingame_Revive) return;
    if (ViewManager* views = ViewManager::Instance()) views->PlayClickButtonSound();
    if (PlayerController* ball = PlayerController::Instance(); ball && ball->playerImage)
        ball->playerImage->GetSceneObject()->SetActive(true);
    level->SetContinueGame();
}

void ReviveViewController::CloseReviveViewBtn() {
    ViewManager* views = ViewManager::Instance();
    // While a scene load is pending a second press is dropped, so the level is reset and the load
    // requested only once.
    if (!views || views->LoadPending()) return;
    ServicesManager::ResetLevel();
    views->PlayClickButtonSound();
    views->LoadScene(ViewManager::kLevelScene, 0.3f);
    views->isBack = true;
}

void ReviveViewController::OnDisable() {
    if (reviveCountTxt)
        if (auto* rect = reviveCountTxt->GetRectTransform())
            rect->SetAnchoredPosition({-kHiddenX, rect->AnchoredPosition().y});
    if (reviveButtonTrans)
        reviveButtonTrans->SetAnchoredPosition({kHiddenX, reviveButtonTrans->AnchoredPosition().y});
    // Zero scale in x and y matches the start value of the ScaleRect call in Countdown, so the
    // button does not flash at full size on the next showing.
    if (closeReviveViewButtonTrans) closeReviveViewButtonTrans->SetLocalScale({0, 0, 1});
    countdownLeft = 0;
}
