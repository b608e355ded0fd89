#pragma once
// GlimraDailyRewardView: the seven-day reward ladder on the claim timer "daily_reward". The day on
// offer is the timer's streak modulo 7 (a streak broken by more than two periods starts again at day
// 1); the days below it are marked reached ("top"). While the reward is waiting the popup offers only
// its quit button and counts down the time to claim; once it is ready it offers claim ("ok") and the
// doubling ad ("ads") but no way out, and the day's tile bobs.
//
// The ready state's alert and bob start once per change of state (waiting -> ready, or the first
// look), however often the countdown refreshes. A claim pays once: the timer is claimed, the hub's
// fly-in takes the tokens (credited when the icons land, after the popup has gone) and the popup pops.
//
// Template children: "frame/days/day0".."day6" (each with "top", "day", "reward"), "frame/ok",
// "frame/ads" (a rewarded-ad button), "frame/quit", "frame/time" (the countdown).
#include <cstdint>

#include "engine/core/Ref.h"
#include "hub/popups/HubPopupView.h"

namespace TorviGame {
class ClaimTimerObject;
}

class GlimraDailyRewardView : public HubPopupView {
public:
    static constexpr const char* kTimerName = "daily_reward";
    static constexpr int kDays = 7;
    static constexpr float kBobHeight = 10.0f;  // reference pixels
    static constexpr float kBobSeconds = 0.5f;  // each way

    GlimraDailyRewardView() : HubPopupView("ui_in") {}
    static void Reflect(Engine::Reflector& r) { HubPopupView::Reflect(r); }

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;
    void OnResume(TorviGame::BaseContext* context) override;

    // Re-reads the timer and shows the ladder; the ready state is applied only when it changed.
    void Refresh();
    // Claims the day's reward (doubled after a watched ad), hands it to the fly-in and closes.
    void AddReward(bool watchAds);

    int currentDay = 0;       // 0..6
    int64_t leftSeconds = 0;  // shown in the countdown, then counted down once a second
    TorviGame::ClaimTimerObject* cto = nullptr;

    bool Ready() const { return shownState_ == State::Ready; }
    int AlertCount() const { return alerts_; }
    // The tokens the day at `day` pays (0, logged, for a missing or negative row).
    static int32_t RewardOfDay(int day);

private:
    enum class State { Unknown, Waiting, Ready };
    void Tick();
    void StartTicking();
    void ShowDays();
    void ApplyState(State state);
    void StartBob();
    void StopBob();

    State shownState_ = State::Unknown;
    int bobDay_ = -1;
    float bobBaseY_ = 0;
    int alerts_ = 0;
    bool claimed_ = false;
};
