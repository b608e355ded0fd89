#pragma once
// GlimraFreeTokenView: tokens for rewarded ads, opened from the balloon. Each watched ad pays a draw
// from [adsRewardCoin - 20, adsRewardCoin + 20) tokens through the hub's fly-in; the popup stays open,
// so several ads can be watched in a row. "quit" closes it.
//
// Template children: "frame/quit", "frame/ads" (a rewarded-ad button), "frame/reward" (the range).
#include "hub/popups/HubPopupView.h"

class GlimraFreeTokenView : public HubPopupView {
public:
    static constexpr int kSpread = 20;

    GlimraFreeTokenView() : HubPopupView("ui_in") {}
    static void Reflect(Engine::Reflector& r) { HubPopupView::Reflect(r); }

    void InitOnce(TorviGame::BaseContext* context) override;
    // Pays one watched ad's tokens; the amount paid (0 without a hub).
    int PayWatchedAd();

    static int AdsRewardCoin();
};
