#pragma once
// HubHost: what the hub's pages, cards and popups ask of the live hub scene. The hub scene's root
// component implements it. Pages reach it through Find() (never through a static of their own), so
// a second visit of the hub finds the fresh scene's host.
//
// HubPart: a page component (wheel, lotto, raffles, leaderboard) that the hub initialises in its
// fixed order and ticks once a second. The hub finds the parts by path under its root object:
//   "content/spin/normal", "content/spin/gold", "content/lotto", "content/raffle", "leaderboard"
// and calls Init on each in that order (a missing one is logged and skipped). Parts live in folders
// below the hub (the lotto and raffles in hubgames/), so the hub knows them only through this type.
//
// Credits: FlyCoin and FlyMoney hand the amount to the UI root's WalletCredits before the icons
// start flying, so the wallet is credited exactly once, at the end of the flight, even when the
// caller, its page or the scene goes first. Main thread only.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Template;
class Transform;
}  // namespace Engine
class GlimHomeSpinData;
class GlimScratchData;

// Navigation indices: bottom-bar buttons, pages and the side panel's shortcuts.
enum HubPageIndex : int {
    kHubHomeSpinPage = 0,
    kHubScratchPage = 1,
    kHubSpinGamePage = 2,
    kHubLottoPage = 3,
    kHubRafflePage = 4,
    kHubPageCount = 5,
};

class HubHost : public Engine::Component {
public:
    // The live hub of the active scene, or nullptr outside the hub.
    static HubHost* Find();

    // Whether dollar prizes and cash-out are offered (recomputed each tick).
    virtual bool HaveCashOut() const = 0;
    // Shows page `index`; ignored while a wheel rolls (any part's IsRolling).
    virtual void OnNavigateBtnClick(int index) = 0;
    virtual int CurrentPage() const = 0;
    // True shows the gold wheel and hides the normal one; false the reverse.
    virtual void ChangeSpinGameMode(bool isGold) = 0;
    // Puts the next scratch card on the table (a finished card calls it).
    virtual void GenerateScratchCard() = 0;
    // The offers, in carousel order and in table order.
    virtual const std::vector<GlimHomeSpinData*>& ChoosenSpinDataList() const = 0;
    virtual const std::vector<GlimScratchData*>& ChoosenScratchDataList() const = 0;
    // Fly-in of tokens or dollars into the top bar; the caller runs the routine on its own component
    // and may await it. The wallet changes once, when the flight ends (see Credits above).
    virtual Engine::Routine FlyCoin(int coinAdd) = 0;
    virtual Engine::Routine FlyMoney(float moneyAdd) = 0;
    // The same, with the icons flying into `counter` (a counter of a view over the hub, whose own top
    // bar it covers); nullptr, or a host without its own icons, flies to the hub's top bar.
    virtual Engine::Routine FlyCoinTo(int coinAdd, Engine::Transform* counter) {
        (void)counter;
        return FlyCoin(coinAdd);
    }
    virtual Engine::Routine FlyMoneyTo(float moneyAdd, Engine::Transform* counter) {
        (void)counter;
        return FlyMoney(moneyAdd);
    }
    // The view template held in one of the hub's template fields, by field name ("winViewPrefab",
    // "redeemViewPrefab", ...); nullptr (logged) when the scene names none or it cannot be loaded.
    virtual std::shared_ptr<const Engine::Template> ViewTemplate(std::string_view field) const = 0;
    // Whether the leaderboard part ("leaderboard") is ready to be shown.
    virtual bool LeaderboardReady() const = 0;
};

class HubPart : public Engine::Component {
public:
    virtual void Init(HubHost& hub) = 0;
    // The hub's one-second tick, after its own offers have ticked.
    virtual void TimerTick() {}
    // A wheel mid-spin: navigation is refused meanwhile.
    virtual bool IsRolling() const { return false; }
    // Ready to be shown (the leaderboard once it knows its period).
    virtual bool IsReady() const { return true; }
};
