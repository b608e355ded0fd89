#pragma once
// GlimraSceneManager: the hub scene's root component (the HubHost). It builds the five pages, keeps
// the home-spin and scratch-card offers fresh on their claim timers, switches pages from the bottom
// bar, ticks the hub once a second and runs the token and dollar fly-ins that credit the wallet.
//
// Children it relies on (paths from its own object):
//   "bottom"                       the five GlimraNavBtn, in page order
//   "content/home|scratch|spin|lotto|raffle"   the pages
//   "content/home"                 the spin-card carousel (LoopScrollViewGroup), with
//                                  "content/home/banner/img/msg" (extra-card countdown) and
//                                  "content/home/page/Text" (page label)
//   "content/scratch"              the scratch-card pile, "content/scratch/page/Text" (cards left),
//                                  "content/scratch/no_card" (cover) with "cover/time" (countdown)
//   "currency/coin/icon", "currency/money/icon", "currency/setting", "pig"
//   the parts (HubHost.h) and four help buttons "content/<page>/help".
// A missing child or part is logged and left out.
//
// Initialisation runs in Start, when every child has woken: the pieces are placed, then the thirteen
// steps of Init below.
//
// Lifetime: one per hub scene; the offers' flags live in their records and the timers in the
// preference store, so a second visit (or a restart) rebuilds the same offers. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/SpriteCollectionConfig.h"
#include "hub/GlimraReleaseManager.h"
#include "hub/HubHost.h"
#include "hub/scene/HubPiece.h"

namespace Engine {
class AudioClip;
class Text;
class Transform;
}  // namespace Engine
namespace TorviGame {
class ClaimTimerObject;
class LoopScrollViewGroup;
}  // namespace TorviGame
class FlyCoinController;
class GlimraNavBtn;
class ScratchCardItem;
class WalletCredits;

class GlimraSceneManager : public HubHost {
public:
    static constexpr int kSpinOfferSize = 12;
    static constexpr int kUnlockedScratchCards = 3;
    static constexpr float kFlyAwaySeconds = 1.0f;
    static constexpr int kFlyIcons = 25;

    // --- template fields: resource paths of the hub's views and pieces ---------------------------
    std::string leaderboardViewPrefab, redeemViewPrefab, redeemRecordViewPrefab, freeTokenViewPrefab,
        dailyRewardViewPrefab, wheelGameViewPrefab, winViewPrefab, winRaffleViewPrefab,
        lottoAddNumberViewPrefab, lottoNumbersViewPrefab, buyRaffleViewPrefab, freeRaffleViewPrefab,
        raffleWinnerViewPrefab, leftPanelViewPrefab, networkErrorViewPrefab, errorViewPrefab, rateViewPrefab,
        helpViewPrefab, lottoHelpViewPrefab, cardExpireViewPrefab, officialRulesViewPrefab;
    std::string scratchCardPrefab;
    std::string tokenParticlePrefab, moneyParticlePrefab;
    TorviGame::SpriteCollectionConfig spriteCollectionConfig;  // "icon" and "symbol" for cards and reels
    std::vector<std::shared_ptr<Engine::AudioClip>> toneList;  // hub tones, cached at start
    std::vector<HubPiece> pieces;  // the others' pieces, placed before anything else (HubPiece.h)

    static void Reflect(Engine::Reflector& r);
    // The live hub as this concrete type (cards and the driver), or nullptr outside the hub.
    static GlimraSceneManager* Find();

    // --- HubHost --------------------------------------------------------------------------------
    bool HaveCashOut() const override { return haveCashOut; }
    void OnNavigateBtnClick(int index) override;
    int CurrentPage() const override { return currentPage; }
    void ChangeSpinGameMode(bool isGold) override;
    void GenerateScratchCard() override;
    const std::vector<GlimHomeSpinData*>& ChoosenSpinDataList() const override { return choosenSpinDataList; }
    const std::vector<GlimScratchData*>& ChoosenScratchDataList() const override {
        return choosenScratchDataList;
    }
    Engine::Routine FlyCoin(int coinAdd) override;
    Engine::Routine FlyMoney(float moneyAdd) override;
    Engine::Routine FlyCoinTo(int coinAdd, Engine::Transform* counter) override;
    Engine::Routine FlyMoneyTo(float moneyAdd, Engine::Transform* counter) override;
    std::shared_ptr<const Engine::Template> ViewTemplate(std::string_view field) const override;
    bool LeaderboardReady() const override;

    // --- for the cards and the driver -----------------------------------------------------------
    // Whether the view of template field `field` can be opened (a missing one is logged): a context
    // without its view would sit on the view stack with nothing to show or close.
    bool CanOpen(std::string_view field) const { return ViewTemplate(field) != nullptr; }
    // A finished, discarded or dead card leaves the offer and the next one is dealt.
    void FinishScratchCard(GlimScratchData* row);
    // The one-second tick (started by initialisation; the driver's tests call it through time).
    void TimerTick();
    const TorviGame::SpriteCollection::SpriteMap* SpriteDictionary(const std::string& name) const;
    const GlimraReleaseManager* Release() const { return release.get(); }
    ScratchCardItem* CurrentScratchCard() const { return currentScratchCardItem.Get(); }
    bool AnyPartRolling() const;
    bool Initialised() const { return initialised; }
    int NewSpinCardLeftSeconds() const { return newSpinCardLeftSeconds; }
    int NewScratchCardLeftSeconds() const { return newScratchCardLeftSeconds; }
    // Credits decided and not yet in the wallet.
    size_t PendingCredits() const;
    const TorviGame::LoopScrollViewGroup* SpinCardScrollView() const { return spinCardScrollView.Get(); }

    void Start() override;

private:
    void Init();
    void FindParts();
    void WireTopBar();
    void WireHelpButtons();
    void ShowFirstRunHelp();
    void UpdateCashOut();
    void AdaptToNotch();
    void EnsureWalletSide();

    void InitSpinCards();
    void RefillSpinCarousel(int page);
    void ShowSpinPageLabel(int page);
    void TickSpinCards();
    void InitScratchCards();
    void ResetScratchSet();
    void RebuildScratchList();
    void TickScratchCards();
    void ShowNoScratchCover(bool shown);
    void FlyAway(ScratchCardItem& card, std::function<void()> landed);
    void StartFlyIn(const std::string& iconTemplate, Engine::Transform* counter);

    Engine::Text* TextAt(const char* path) const;
    void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value);

    // --- state ----------------------------------------------------------------------------------
    std::vector<Engine::Ref<GlimraNavBtn>> navBtnArray;
    std::vector<Engine::Ref<Engine::Transform>> contentObjArray;  // page per navigation index
    std::vector<Engine::Ref<HubPart>> parts;                      // in their order of Init
    Engine::Ref<HubPart> normalSpinController, goldSpinController, leaderboard;
    Engine::Ref<Engine::Transform> moneyObj;
    Engine::Ref<TorviGame::LoopScrollViewGroup> spinCardScrollView;
    Engine::Ref<Engine::Text> newSpinCardTimeText, spinCardPageText, pageNumberText, noScratchCardTimeText;
    Engine::Ref<Engine::Transform> scratchCardRootTransform, noScratchCardObj;
    Engine::Ref<ScratchCardItem> currentScratchCardItem;
    Engine::Ref<WalletCredits> ownCredits;  // only when the UI root has none
    std::unique_ptr<GlimraReleaseManager> release;
    TorviGame::ClaimTimerObject* scratchRefreshTimer = nullptr;

    std::vector<GlimHomeSpinData*> choosenSpinDataList;
    std::vector<GlimScratchData*> choosenScratchDataList;
    int newSpinCardLeftSeconds = 0;
    int newScratchCardLeftSeconds = 0;
    int currentPage = -1;
    bool haveCashOut = true;
    bool initialised = false;
};
