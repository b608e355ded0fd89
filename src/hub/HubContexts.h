#pragma once
// HubContexts: the hub's view contexts that one part of the hub opens and another part shows (the
// hub scene opens the side panel and the daily reward; games open the prize popup; the side panel
// opens cash-out and the leaderboard). Each is built from the hub's template field named beside it
// (HubHost::ViewTemplate); views that only their own page opens keep their contexts beside them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "hub/HubHost.h"
#include "ui/BaseContext.h"

// A hub view context built from the template in `field` of the live hub.
class HubViewContext : public TorviGame::BaseContext {
public:
    HubViewContext(const HubHost& hub, std::string_view field, bool multiplePush = false,
                   std::function<void()> closeCallback = {})
        : BaseContext(TorviGame::UIType(hub.ViewTemplate(field), multiplePush), std::move(closeCallback)) {}
    // From a template held elsewhere (the hub's standalone start scene has no hub yet).
    HubViewContext(std::shared_ptr<const Engine::Template> viewTemplate, bool multiplePush = false,
                   std::function<void()> closeCallback = {})
        : BaseContext(TorviGame::UIType(std::move(viewTemplate), multiplePush), std::move(closeCallback)) {}
};

// "leftPanelViewPrefab": the side panel.
class GlimraLeftPanelViewContext : public HubViewContext {
public:
    explicit GlimraLeftPanelViewContext(const HubHost& hub) : HubViewContext(hub, "leftPanelViewPrefab") {}
};

// "helpViewPrefab": the first-run help.
class GlimraHelpViewContext : public HubViewContext {
public:
    explicit GlimraHelpViewContext(const HubHost& hub) : HubViewContext(hub, "helpViewPrefab") {}
};

// "officialRulesViewPrefab": the rules text of one game, by localisation key.
class GlimraOfficialRulesViewContext : public HubViewContext {
public:
    GlimraOfficialRulesViewContext(const HubHost& hub, std::string textKey)
        : HubViewContext(hub, "officialRulesViewPrefab"), textKey(std::move(textKey)) {}
    std::string textKey;
};

// "errorViewPrefab": a server error code; several may be open at once.
class GlimraErrorViewContext : public HubViewContext {
public:
    GlimraErrorViewContext(const HubHost& hub, std::string errorCode)
        : HubViewContext(hub, "errorViewPrefab", true), errorCode(std::move(errorCode)) {}
    std::string errorCode;
};

// "networkErrorViewPrefab": no answer from the network; both buttons pop and then retry.
class GlimraNetworkErrorViewContext : public HubViewContext {
public:
    GlimraNetworkErrorViewContext(const HubHost& hub, std::function<void()> retryCallback)
        : HubViewContext(hub, "networkErrorViewPrefab"), retryCallback(std::move(retryCallback)) {}
    GlimraNetworkErrorViewContext(std::shared_ptr<const Engine::Template> viewTemplate,
                                  std::function<void()> retryCallback)
        : HubViewContext(std::move(viewTemplate)), retryCallback(std::move(retryCallback)) {}
    std::function<void()> retryCallback;
};

// "rateViewPrefab": the rating popup.
class GlimraRateViewContext : public HubViewContext {
public:
    explicit GlimraRateViewContext(const HubHost& hub) : HubViewContext(hub, "rateViewPrefab") {}
};

// "dailyRewardViewPrefab": the seven-day reward ladder.
class GlimraDailyRewardViewContext : public HubViewContext {
public:
    explicit GlimraDailyRewardViewContext(const HubHost& hub)
        : HubViewContext(hub, "dailyRewardViewPrefab") {}
};

// "freeTokenViewPrefab": tokens for rewarded ads.
class GlimraFreeTokenViewContext : public HubViewContext {
public:
    explicit GlimraFreeTokenViewContext(const HubHost& hub) : HubViewContext(hub, "freeTokenViewPrefab") {}
};

// "winViewPrefab": the prize popup every hub game uses. It pays nothing itself: on exit it calls
// `finishCallback(watchedAd)` and the caller multiplies and pays.
class GlimraWinViewContext : public HubViewContext {
public:
    explicit GlimraWinViewContext(const HubHost& hub) : HubViewContext(hub, "winViewPrefab") {}
    int tokenCount = 0;
    float moneyValue = 0;
    std::string raffleId;  // empty: no raffle tickets won
    int raffleCount = 0;
    bool multipleAble = false;  // offer the rewarded ad that multiplies the prize
    std::function<void(bool watchedAd)> finishCallback;
};

// "winRaffleViewPrefab": raffle tickets won elsewhere. It credits nothing: on exit it calls
// `finishCallback(watchedAd)` and the caller adds the tickets.
class GlimraWinRaffleViewContext : public HubViewContext {
public:
    GlimraWinRaffleViewContext(const HubHost& hub, std::string id, int32_t count,
                               std::function<void(bool watchedAd)> finish)
        : HubViewContext(hub, "winRaffleViewPrefab"),
          raffleId(std::move(id)),
          raffleCount(count),
          finishCallback(std::move(finish)) {}
    std::string raffleId;
    int32_t raffleCount;
    std::function<void(bool watchedAd)> finishCallback;
};

// "redeemViewPrefab": the hub's cash-out view.
class GlimraRedeemViewContext : public HubViewContext {
public:
    explicit GlimraRedeemViewContext(const HubHost& hub) : HubViewContext(hub, "redeemViewPrefab") {}
};

// "leaderboardViewPrefab": the one-day leaderboard.
class GlimraLeaderboardViewContext : public HubViewContext {
public:
    explicit GlimraLeaderboardViewContext(const HubHost& hub)
        : HubViewContext(hub, "leaderboardViewPrefab") {}
};
