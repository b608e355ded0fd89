/*
 * Keeps the level numbers, the progress bars and the immortal bar in step with the running level.
 * OnShow sets the starting values, UpdateLevelProgress receives progress from outside, and Update
 * polls the ball each frame. isCountingImmortalMode decides who drives the immortal bar: the
 * charge while it is false, the remaining immortal time while it is true.
 */
#include "screens/PlayingViewController.h"

#include <algorithm>
#include <string>

#include "arcade/IngameManager.h"
#include "arcade/PlayerController.h"
#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/TopViewController.h"
#include "screens/ViewManager.h"

namespace {
const Engine::Color kMagenta{1, 0, 1, 1};

TopViewController* TopBar() {
    ViewManager* views = ViewManager::Instance();
    return views ? views->GetTopViewController() : nullptr;
}
}  // namespace

void PlayingViewController::Reflect(Engine::Reflector& r) {
    r.Field("topBarTrans", &PlayingViewController::topBarTrans);
    r.Field("currentLevelTxt", &PlayingViewController::currentLevelTxt);
    r.Field("nextLevelTxt", &PlayingViewController::nextLevelTxt);
    r.Field("levelSliderImg", &PlayingViewController::levelSliderImg);
    r.Field("immortalModeTimeCountView", &PlayingViewController::immortalModeTimeCountView);
    r.Field("immortalModeTimeSlider", &PlayingViewController::immortalModeTimeSlider);
}

void PlayingViewController::OnShow() {
    if (topBarTrans) {
        // Slides the bar from where it stands to y = 0, keeping x. OnDisable parks it at
        // kTopBarHiddenY, which gives the next show its starting point.
        const glm::vec2 p = topBarTrans->AnchoredPosition();
        ViewManager::MoveRect(topBarTrans.Get(), p, {p.x, 0.0f}, 0.5f);
    }
    if (immortalModeTimeSlider) immortalModeTimeSlider->color = Engine::Color::White();
    // If the ball is still immortal, the next Update turns the countdown on again.
    isCountingImmortalMode = false;
    IngameManager* level = IngameManager::Instance();
    const int current = level ? level->CurrentLevel() : 0;
    if (currentLevelTxt) currentLevelTxt->SetText(std::to_string(current));
    if (nextLevelTxt) nextLevelTxt->SetText(std::to_string(current + 1));
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    // The part of the top bar earned by finished stages in the group of four: stage 6 gives 6 % 4
    // = 2, so 0.5. It is 0 without a profile.
    currentFillAmount = profiles.empty() ? 0.0f : float(profiles.front()->Stage() % 4) * 0.25f;
    if (TopViewController* top = TopBar()) top->OnShow();
    // After a revive the level goes on, so its bar keeps the fill it had.
    if (levelSliderImg && !(level && level->IsRevived())) levelSliderImg->SetFillAmount(0);
    // Comes last, so progress the level reports from here on builds on the new base and is not
    // wiped by the reset above.
    if (level) level->UpdateCurrentBrokenStack();
}

void PlayingViewController::OnDisable() {
    if (!topBarTrans) return;
    topBarTrans->SetAnchoredPosition({topBarTrans->AnchoredPosition().x, kTopBarHiddenY});
}

void PlayingViewController::UpdateLevelProgress(float levelProgress) {
    if (levelSliderImg) levelSliderImg->SetFillAmount(levelProgress);
    TopViewController* top = TopBar();
    // With a base of 0.5 and a level progress of 0.4 the bar shows 0.5 + 0.1 = 0.6.
    if (top && top->progressBar)
        top->progressBar->SetFillAmount(std::clamp(currentFillAmount + levelProgress * 0.25f, 0.0f, 1.0f));
}

void PlayingViewController::Update() {
    PlayerController* ball = PlayerController::Instance();
    if (!ball) return;
    if (isCountingImmortalMode) {
        // The run-down follows the ball's own immortal time, one step per frame.
        const float total = ball->ImmortalModeTime();
        if (immortalModeTimeSlider && total > 0)
            immortalModeTimeSlider->SetFillAmount(ball->ImmortalTimeLeft() / total);
        // Checked after the fill is set, so the reset to 0 has the last word. The charge is shown
        // again from the next frame.
        if (!ball->isImmortal) EndImmortalCountdown();
        return;
    }
    UpdateImmortalModeTimeView(ball->currentTimeCount, ball->timeCountToEnableImmortalMode);
    // Follows the charge update on purpose: in the frame the ball turns immortal, this overrides
    // the charge with a full magenta bar. Without a slider the countdown mode is never entered.
    if (ball->isImmortal && immortalModeTimeSlider) {
        immortalModeTimeSlider->SetFillAmount(1);
        immortalModeTimeSlider->color = kMagenta;
        if (immortalModeTimeCountView) immortalModeTimeCountView->SetActive(true);
        isCountingImmortalMode = true;
    }
}

void PlayingViewController::UpdateImmortalModeTimeView(float currentTimeCount,
                                                       float timeCountToEnableImmortalMode) {
    // The method is public, so it guards the running countdown itself and not only through Update.
    if (isCountingImmortalMode) return;
    if (immortalModeTimeCountView) immortalModeTimeCountView->SetActive(currentTimeCount > 0);
    // A charge of 3 out of 4 fills 0.75; a threshold of zero is skipped to avoid the division.
    if (immortalModeTimeSlider && timeCountToEnableImmortalMode > 0)
        immortalModeTimeSlider->SetFillAmount(currentTimeCount / timeCountToEnableImmortalMode);
}

void PlayingViewController::EndImmortalCountdown() {
    if (immortalModeTimeSlider) {
        immortalModeTimeSlider->SetFillAmount(0);
        immortalModeTimeSlider->color = Engine::Color::White();
    }
    if (immortalModeTimeCountView) immortalModeTimeCountView->SetActive(false);
    isCountingImmortalMode = false;
}
