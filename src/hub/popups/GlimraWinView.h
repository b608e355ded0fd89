#pragma once
// GlimraWinView: the prize popup every hub game shows (context GlimraWinViewContext). It lists what
// was won (tokens, dollars, raffle tickets) and either one "got it" button (multipleAble false) or
// the multiplying ad ("ads") beside "ok". It pays nothing: on exit it answers the caller once with
// whether the ad was watched, and asks for the popup interstitial when it was not. Without
// multipleAble it can never answer that an ad was watched.
//
// It also shows the player's leaderboard ranking while it is a real place (1..999).
//
// Template children: "frame/content/win_token", "win_money", "win_raffle" (each with "count"),
// "frame/got_it", "frame/ok", "frame/ads" (a rewarded-ad button), "frame/ranking" (with "text").
#include <cstdint>

#include "hub/popups/HubPopupView.h"

class GlimraWinViewContext;

class GlimraWinView : public HubPopupView {
public:
    static constexpr int32_t kRankingLimit = 1000;

    GlimraWinView() : HubPopupView("general_ui") {}
    static void Reflect(Engine::Reflector& r) { HubPopupView::Reflect(r); }

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;

    // Whether a ranking is a place worth showing.
    static bool ShowsRanking(int32_t ranking) { return ranking > 0 && ranking < kRankingLimit; }

    bool watchAds = false;

private:
    void Close(bool watched);
    void ShowPrize(const GlimraWinViewContext& context);
    void ShowRanking();

    bool multipleAble_ = false;
    bool closing_ = false;
    bool answered_ = false;
};
