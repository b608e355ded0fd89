/*
 * Shows a ladder of seven daily rewards and pays the one on offer. Entering and resuming both run
 * Refresh, which reads the claim timer into currentDay and leftSeconds and hands the outcome to
 * ApplyState, and then start a one-second tick. The tick counts leftSeconds down locally and
 * returns to Refresh when it runs out. AddReward claims the timer, hands the tokens to the hub and
 * pops the popup; claimed_ blocks a second run.
 */
#include "hub/popups/GlimraDailyRewardView.h"

#include <string>

#include "data/GameData.h"
#include "data/GlimDailyRewardData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/Utility.h"
#include "hub/HubHost.h"
#include "screens/RewardedAds.h"
#include "service/ClaimTimerHelper.h"
#include "ui/ContextManager.h"

namespace {
// DayPath(2, "top") gives "frame/days/day2/top"; without a child name it gives the path of the
// tile itself.
std::string DayPath(int day, const char* child = nullptr) {
    std::string path = "frame/days/day" + std::to_string(day);
    if (child) path += std::string("/") + child;
    return path;
}
}  // namespace

int32_t GlimraDailyRewardView::RewardOfDay(int day) {
    const auto& rows = TorviGame::GameData::Instance()->glimDailyRewardDataList;
    if (day < 0 || size_t(day) >= rows.size()) {
        Engine::Log::Error("the daily reward table has no row " + std::to_string(day) +
                           "; the day pays nothing");
        return 0;
    }
    const int32_t reward = rows[size_t(day)]->reward;
    if (reward < 0) {
        Engine::Log::Error("the daily reward row " + std::to_string(day) + " pays " + std::to_string(reward) +
                           " tokens; a reward below zero is refused");
        return 0;
    }
    return reward;
}

void GlimraDailyRewardView::InitOnce(TorviGame::BaseContext*) {
    cto = TorviGame::ClaimTimerHelper::Instance()->GetClaimTimer(kTimerName);
    if (!cto)
        Engine::Log::Error("there is no claim timer \"daily_reward\"; the daily reward cannot be claimed");
    Wire("frame/ok", [this] {
        Tone("button_click");
        AddReward(false);
    });
    Wire("frame/quit", [this] {
        Tone("button_click");
        // After a claim AddReward has already popped this popup, so another Pop here could take a
        // different view off the stack.
        if (!claimed_) TorviGame::ContextManager::Instance()->Pop();
    });
    if (Engine::Transform* ads = ChildAt("frame/ads"))
        RewardedAds::InitButton(ads->GetSceneObject(), [self = Engine::Ref<GlimraDailyRewardView>(this)] {
            if (self) self->AddReward(true);
        });
}

void GlimraDailyRewardView::OnEnter(TorviGame::BaseContext* context) {
    HubPopupView::OnEnter(context);
    Refresh();
    StartTicking();
}

// Routines end while the popup is hidden under another view; the countdown starts again here.
void GlimraDailyRewardView::OnResume(TorviGame::BaseContext* context) {
    // The base call activates the object again, which has to happen before the routine is started
    // on it.
    HubPopupView::OnResume(context);
    Refresh();
    StartTicking();
}

void GlimraDailyRewardView::StartTicking() {
    // A repeat left over from before would make leftSeconds fall twice a second.
    StopAllRoutines();
    Repeat(1.0f, 1.0f, [this] { Tick(); });
}

void GlimraDailyRewardView::Tick() {
    // With leftSeconds at 2 the ticks write 2, 1 and 0, and the one after that finds -1 and reads
    // the timer again.
    if (leftSeconds >= 0) {
        SetText("frame/time", TorviGame::Utility::GetFormatTime(leftSeconds));
        --leftSeconds;
        return;
    }
    Refresh();
}

void GlimraDailyRewardView::Refresh() {
    if (!cto) return ApplyState(State::Waiting);
    cto->Refresh();
    // A streak of 9 periods gives 9 % 7 = 2, the tile "day2", which is labelled 3.
    currentDay = cto->ContinuePeriods() % kDays;
    leftSeconds = cto->GetTimeToClaim();
    ShowDays();
    ApplyState(cto->IsReady() ? State::Ready : State::Waiting);
    SetText("frame/time", TorviGame::Utility::GetFormatTime(leftSeconds));
}

void GlimraDailyRewardView::ShowDays() {
    const auto& rows = TorviGame::GameData::Instance()->glimDailyRewardDataList;
    for (int i = 0; i < kDays; ++i) {
        Show(DayPath(i, "top").c_str(), i < currentDay || (i == currentDay && shownState_ == State::Ready));
        SetText(DayPath(i, "day").c_str(), std::to_string(i + 1));
        // A table with fewer than seven rows leaves the remaining reward labels as the template
        // has them.
        if (size_t(i) < rows.size())
            SetText(DayPath(i, "reward").c_str(), "+" + std::to_string(rows[i]->reward));
    }
}

void GlimraDailyRewardView::ApplyState(State state) {
    const bool ready = state == State::Ready;
    Show("frame/quit", !ready);
    Show("frame/time", !ready);
    Show("frame/ok", ready);
    Show("frame/ads", ready);
    // ShowDays ran just before with the previous state, so on the change to ready the tile's mark
    // has to be turned on here.
    if (ready) Show(DayPath(currentDay, "top").c_str(), true);
    // A repeated ready state still passes when the day has moved on, so that the bob changes
    // tiles.
    if (state == shownState_ && (!ready || bobDay_ == currentDay)) return;
    shownState_ = state;
    if (!ready) return StopBob();
    StartBob();
    ++alerts_;
    Tone("alert");
}

void GlimraDailyRewardView::StartBob() {
    StopBob();
    Engine::Transform* item = GetTransform()->Find(DayPath(currentDay));
    if (!item) return;
    bobDay_ = currentDay;
    // Killing the tween leaves the tile wherever it is in its swing; StopBob uses this height to
    // put it back.
    bobBaseY_ = item->LocalPosition().y;
    auto up = Engine::Tweens::LocalMoveY(item, bobBaseY_ + kBobHeight, kBobSeconds);
    up->SetLoops(-1, Engine::LoopType::Yoyo);
}

void GlimraDailyRewardView::StopBob() {
    if (bobDay_ < 0) return;
    if (Engine::Transform* item = GetTransform()->Find(DayPath(bobDay_))) {
        Engine::Tweens::Kill(item);
        glm::vec3 at = item->LocalPosition();
        at.y = bobBaseY_;
        item->SetLocalPosition(at);
    }
    bobDay_ = -1;
}

void GlimraDailyRewardView::AddReward(bool watchAds) {
    if (claimed_ || !cto) return;
    HubHost* hub = HubHost::Find();
    // Checked before the claim, so that a missing hub does not use up the timer.
    if (!hub) {
        Engine::Log::Error("the daily reward has no hub to fly into; it stays unclaimed");
        return;
    }
    claimed_ = true;
    cto->Claim(TorviGame::ClaimMode::Force);
    // currentDay still comes from the last Refresh, so the pay matches the day on display although
    // the timer is already claimed. A row of 50 pays 100 after an ad.
    const int32_t reward = RewardOfDay(currentDay) * (watchAds ? 2 : 1);
    // The routine runs on the hub because this popup is about to close.
    hub->StartRoutine(hub->FlyCoin(reward));
    StopBob();
    TorviGame::ContextManager::Instance()->Pop();
}
