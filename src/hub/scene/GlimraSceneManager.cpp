/*
 * Runs the hub scene: it assembles the hub, switches its pages, deals the spin and scratch cards
 * and pays tokens and dollars with flying icons. Init looks up the children and parts, deals the
 * cards, initialises the parts and starts a one-second tick that drives the countdowns. The dealt
 * state lives in flags on the table rows and in claim timers; the two offer lists hold plain
 * pointers to those rows. A payment goes to the wallet side first, and the icons are only its
 * display.
 */
#include "hub/scene/GlimraSceneManager.h"

#include <algorithm>

#include "arcade/SceneLookup.h"
#include "data/GameData.h"
#include "data/GlimHomeSpinData.h"
#include "data/GlimScratchData.h"
#include "data/Profile.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "framework/ResourceManager.h"
#include "framework/Utility.h"
#include "hub/HubContexts.h"
#include "hub/RandomSource.h"
#include "hub/cards/ScratchCardItem.h"
#include "hub/scene/GlimraNavBtn.h"
#include "plugins/AttributionHandler.h"
#include "plugins/PluginManager.h"
#include "screens/FlyCoinController.h"
#include "screens/ViewManager.h"
#include "screens/WalletCredits.h"
#include "service/ClaimTimerHelper.h"
#include "service/ClaimTimerObject.h"
#include "ui/ContextManager.h"
#include "ui/LoopScrollViewGroup.h"
#include "ui/UIManager.h"

namespace {
// Three of these name claim timers; "money_notice" is a key in the saved preferences.
constexpr const char* kSpinCardRefresh = "spin_card_refresh";
constexpr const char* kNewSpinCard = "new_spin_card";
constexpr const char* kScratchCardRefresh = "scratch_card_refresh";
constexpr const char* kMoneyNotice = "money_notice";
// The position in this array is the page number. It must match the order of the buttons under
// "bottom", because both are addressed by the same index.
constexpr const char* kPagePaths[kHubPageCount] = {"content/home", "content/scratch", "content/spin",
                                                   "content/lotto", "content/raffle"};
// The parts, in their order of Init.
constexpr const char* kPartPaths[] = {"content/spin/normal", "content/spin/gold", "content/lotto",
                                      "content/raffle", "leaderboard"};
// Help buttons and the rules text each opens.
constexpr struct {
    const char* path;
    const char* textKey;
} kHelpButtons[] = {{"content/home/help", "1003"},
                    {"content/scratch/help", "1004"},
                    {"content/spin/help", "1005"},
                    {"content/lotto/help", "1006"}};
constexpr float kNotchTopShift = 100.0f, kNotchBottomShift = 50.0f;  // reference pixels
constexpr float kFlyRadius = 150.0f;                                 // reference pixels
// kCreditAfter serves twice: as the delay given to the wallet side and as the length of the
// Landing routine, so a caller that waits for the routine resumes about when the credit falls due.
constexpr float kFlyWait = 0.3f, kFlyTime = 1.0f, kCreditAfter = 1.0f;
const glm::vec3 kFlyAwayMove{-1200.0f, -1200.0f, 0.0f};  // reference pixels
constexpr float kFlyAwayTurn = -45.0f;                   // degrees about the view axis

void PlayTone(const char* tone) {
    if (auto* audio = TorviGame::AudioManager::Instance()) audio->PlayTone(tone);
}

// An empty reference is passed over, so callers need not check for children that the template
// lacks.
void SetShown(const Engine::Ref<Engine::Transform>& t, bool shown) {
    if (t) t->GetSceneObject()->SetActive(shown);
}

// The routine a fly-in hands its caller: it lasts as long as the icons take to land.
Engine::Routine Landing(float seconds) {
    co_await Engine::Wait(seconds);
}
}  // namespace

// A new view template needs an entry here and one in ViewTemplate's table, which finds the member
// by the same name.
void GlimraSceneManager::Reflect(Engine::Reflector& r) {
    r.Field("leaderboardViewPrefab", &GlimraSceneManager::leaderboardViewPrefab);
    r.Field("redeemViewPrefab", &GlimraSceneManager::redeemViewPrefab);
    r.Field("redeemRecordViewPrefab", &GlimraSceneManager::redeemRecordViewPrefab);
    r.Field("freeTokenViewPrefab", &GlimraSceneManager::freeTokenViewPrefab);
    r.Field("dailyRewardViewPrefab", &GlimraSceneManager::dailyRewardViewPrefab);
    r.Field("wheelGameViewPrefab", &GlimraSceneManager::wheelGameViewPrefab);
    r.Field("winViewPrefab", &GlimraSceneManager::winViewPrefab);
    r.Field("winRaffleViewPrefab", &GlimraSceneManager::winRaffleViewPrefab);
    r.Field("lottoAddNumberViewPrefab", &GlimraSceneManager::lottoAddNumberViewPrefab);
    r.Field("lottoNumbersViewPrefab", &GlimraSceneManager::lottoNumbersViewPrefab);
    r.Field("buyRaffleViewPrefab", &GlimraSceneManager::buyRaffleViewPrefab);
    r.Field("freeRaffleViewPrefab", &GlimraSceneManager::freeRaffleViewPrefab);
    r.Field("raffleWinnerViewPrefab", &GlimraSceneManager::raffleWinnerViewPrefab);
    r.Field("leftPanelViewPrefab", &GlimraSceneManager::leftPanelViewPrefab);
    r.Field("networkErrorViewPrefab", &GlimraSceneManager::networkErrorViewPrefab);
    r.Field("errorViewPrefab", &GlimraSceneManager::errorViewPrefab);
    r.Field("rateViewPrefab", &GlimraSceneManager::rateViewPrefab);
    r.Field("helpViewPrefab", &GlimraSceneManager::helpViewPrefab);
    r.Field("lottoHelpViewPrefab", &GlimraSceneManager::lottoHelpViewPrefab);
    r.Field("cardExpireViewPrefab", &GlimraSceneManager::cardExpireViewPrefab);
    r.Field("officialRulesViewPrefab", &GlimraSceneManager::officialRulesViewPrefab);
    r.Field("scratchCardPrefab", &GlimraSceneManager::scratchCardPrefab);
    r.Field("tokenParticlePrefab", &GlimraSceneManager::tokenParticlePrefab);
    r.Field("moneyParticlePrefab", &GlimraSceneManager::moneyParticlePrefab);
    r.Field("spriteCollectionConfig", &GlimraSceneManager::spriteCollectionConfig);
    r.Field("toneList", &GlimraSceneManager::toneList);
    r.Field("pieces", &GlimraSceneManager::pieces);
}

GlimraSceneManager* GlimraSceneManager::Find() {
    // The cast gives null both when there is no hub and when the live host is of another type.
    return dynamic_cast<GlimraSceneManager*>(HubHost::Find());
}

void GlimraSceneManager::Start() {
    Init();
}

// ---------------------------------------------------------------------------------------------------
// Initialisation

void GlimraSceneManager::Init() {
    // The pieces are placed before the path lookups that follow, so that whatever they put under
    // the hub can be found.
    for (const HubPiece& piece : pieces) piece.Place(*GetTransform());
    auto& data = *TorviGame::GameData::Instance();
    if (data.profileList.empty()) {
        Engine::Log::Error("[GlimraSceneManager] the tables are not loaded; the hub opens without offers");
    } else {
        release = std::make_unique<GlimraReleaseManager>(data, *data.profileList.front());
    }
    // 1. sprite collections and the view loader
    if (!spriteCollectionConfig.Init())
        Engine::Log::Error("[GlimraSceneManager] the hub's sprite collections are inconsistent");
    TorviGame::UIManager::Instance()->Init();
    EnsureWalletSide();
    // 2. the bottom bar
    if (Engine::Transform* bottom = GetTransform()->Find("bottom")) {
        // The buttons are collected in child order, and step 4 numbers them by that order: the
        // third button found gets index 2 and opens "content/spin".
        for (Engine::Transform* child : bottom->Children())
            if (auto* nav = child->GetSceneObject()->GetComponent<GlimraNavBtn>())
                navBtnArray.emplace_back(nav);
    } else {
        Engine::Log::Error("[GlimraSceneManager] the hub has no bottom bar \"bottom\"");
    }
    // 3. the scene flow of the arcade hears that this scene is up
    if (ViewManager* views = ViewManager::Instance()) views->OnLoadingSceneDone(Engine::Scenes::ActiveName());
    // The level's banner strip would cover the bottom bar, however the hub was entered.
    if (PluginManager* plugins = PluginManager::Instance()) plugins->HideBanner();
    // 4. the navigation buttons
    for (size_t i = 0; i < navBtnArray.size(); ++i)
        if (navBtnArray[i]) navBtnArray[i]->Init(static_cast<int>(i));
    // 5. the settings and piggy-bank buttons
    WireTopBar();
    // 6. cash-out
    UpdateCashOut();
    // 7. the offers, then the parts in their order
    FindParts();
    // FindParts has to come first, because dealing writes to the labels, the scroll view and the
    // card root that it looked up. The parts are initialised after both offers have been dealt.
    InitSpinCards();
    InitScratchCards();
    for (auto& part : parts)
        if (part) part->Init(*this);
    // 8. the first page
    OnNavigateBtnClick(kHubHomeSpinPage);
    // 9. the tick
    Repeat(1.0f, 1.0f, [this] { TimerTick(); });
    // 10. the first-run help
    ShowFirstRunHelp();
    // 11. the hub's tones; the dollar counter follows cash-out
    if (!toneList.empty())
        if (auto* audio = TorviGame::AudioManager::Instance()) audio->RefreshSoundCache(toneList, {});
    // UpdateCashOut set the flag in step 6, but moneyObj is looked up in FindParts, so the counter
    // can be shown or hidden only after that.
    SetShown(moneyObj, haveCashOut);
    // 12. notched screens
    AdaptToNotch();
    // 13. the help buttons
    WireHelpButtons();
    initialised = true;
}

void GlimraSceneManager::EnsureWalletSide() {
    // Credits and icons belong to the UI root, which outlives the scene; a hub opened without one
    // keeps its own, which pays what is still waiting when the scene goes.
    if (!WalletCredits::Instance() && !ownCredits)
        ownCredits = GetSceneObject()->AddComponent<WalletCredits>();
    if (!FlyCoinController::Instance() && !GetSceneObject()->GetComponent<FlyCoinController>())
        GetSceneObject()->AddComponent<FlyCoinController>();
}

// Pages and parts treat a gap differently. A missing page keeps an empty place in its array, while
// a missing part gets none.
void GlimraSceneManager::FindParts() {
    for (int i = 0; i < kHubPageCount; ++i) {
        Engine::Transform* page = GetTransform()->Find(kPagePaths[i]);
        if (!page)
            Engine::Log::Error(std::string("[GlimraSceneManager] the hub has no page \"") + kPagePaths[i] +
                               "\"");
        // Added even when null, so that the index in contentObjArray remains the page number.
        contentObjArray.emplace_back(page);
    }
    for (const char* path : kPartPaths) {
        Engine::Transform* t = GetTransform()->Find(path);
        HubPart* part = t ? t->GetSceneObject()->GetComponent<HubPart>() : nullptr;
        if (!part) {
            Engine::Log::Warning(std::string("[GlimraSceneManager] no hub part at \"") + path +
                                 "\"; left out");
            continue;
        }
        // Because missing parts are left out, a position in parts says nothing about which part it
        // is. The ones that are needed by name later get their own references below.
        parts.emplace_back(part);
        const std::string_view p = path;
        if (p == "content/spin/normal") normalSpinController = Engine::Ref<HubPart>(part);
        if (p == "content/spin/gold") goldSpinController = Engine::Ref<HubPart>(part);
        if (p == "leaderboard") leaderboard = Engine::Ref<HubPart>(part);
    }
    moneyObj = GetTransform()->Find("currency/money");
    if (Engine::Transform* home = GetTransform()->Find("content/home"))
        spinCardScrollView = home->GetSceneObject()->GetComponent<TorviGame::LoopScrollViewGroup>();
    newSpinCardTimeText = TextAt("content/home/banner/img/msg");
    spinCardPageText = TextAt("content/home/page/Text");
    scratchCardRootTransform = GetTransform()->Find("content/scratch");
    pageNumberText = TextAt("content/scratch/page/Text");
    noScratchCardObj = GetTransform()->Find("content/scratch/no_card");
    noScratchCardTimeText = TextAt("content/scratch/no_card/cover/time");
}

void GlimraSceneManager::WireTopBar() {
    // Looks up a button that the hub is expected to have: a missing one is logged as an error and
    // the rest of the wiring goes on.
    auto wire = [this](const char* path, std::function<void()> onClick) {
        Engine::Transform* t = GetTransform()->Find(path);
        auto* button = t ? t->GetSceneObject()->GetComponent<Engine::Button>() : nullptr;
        if (!button) {
            Engine::Log::Error(std::string("[GlimraSceneManager] the hub has no button \"") + path + "\"");
            return;
        }
        button->onClick.AddListener(std::move(onClick));
    };
    wire("currency/setting", [this] {
        PlayTone("button_click");
        if (CanOpen("leftPanelViewPrefab"))
            TorviGame::ContextManager::Instance()->Push(std::make_shared<GlimraLeftPanelViewContext>(*this));
    });
    wire("pig", [this] {
        PlayTone("ball_click");
        if (CanOpen("dailyRewardViewPrefab"))
            TorviGame::ContextManager::Instance()->Push(
                std::make_shared<GlimraDailyRewardViewContext>(*this));
    });
}

void GlimraSceneManager::WireHelpButtons() {
    for (const auto& help : kHelpButtons) {
        Engine::Transform* t = GetTransform()->Find(help.path);
        auto* button = t ? t->GetSceneObject()->GetComponent<Engine::Button>() : nullptr;
        if (!button) continue;  // a page without its help button (the lotto page may bring its own)
        // Each listener carries its own copy of the key, so the buttons can share one lambda and
        // still open different texts.
        const std::string key = help.textKey;
        button->onClick.AddListener([this, key] {
            if (!CanOpen("officialRulesViewPrefab")) return;
            TorviGame::ContextManager::Instance()->Push(
                std::make_shared<GlimraOfficialRulesViewContext>(*this, key));
        });
    }
}

void GlimraSceneManager::ShowFirstRunHelp() {
    // Without cash-out no key is written, so the help can still appear on a later start when
    // cash-out is offered.
    if (!haveCashOut || Engine::Prefs::HasKey(kMoneyNotice)) return;
    // The key records that the help was shown; without its view there is nothing to record yet.
    if (!CanOpen("helpViewPrefab")) return;
    if (!Engine::Prefs::SetInt(kMoneyNotice, 1))
        Engine::Log::Warning(
            "[GlimraSceneManager] \"money_notice\" could not be saved; the help shows again");
    TorviGame::ContextManager::Instance()->Push(std::make_shared<GlimraHelpViewContext>(*this));
}

void GlimraSceneManager::UpdateCashOut() {
    haveCashOut = AttributionHandler::Instance()->HaveCashOut();
}

// The shifts are relative to the present positions, so this must run once per hub. A second run
// would move "currency" down by 200 in all instead of 100, and "bottom" up by 100 instead of 50.
void GlimraSceneManager::AdaptToNotch() {
    if (!TorviGame::Utility::IsBangScreen()) return;
    auto shift = [this](const char* path, float dy) {
        Engine::Transform* t = GetTransform()->Find(path);
        auto* rect = t ? t->GetSceneObject()->GetRectTransform() : nullptr;
        if (rect) rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(0.0f, dy));
    };
    shift("currency", -kNotchTopShift);
    shift("bottom", kNotchBottomShift);
}

// ---------------------------------------------------------------------------------------------------
// Pages

bool GlimraSceneManager::AnyPartRolling() const {
    return std::any_of(parts.begin(), parts.end(),
                       [](const Engine::Ref<HubPart>& p) { return p && p->IsRolling(); });
}

// Shows one page and hides the others, with the buttons to match. A refused index or a rolling
// part returns before anything has changed, so currentPage, the buttons and the contents stay in
// agreement.
void GlimraSceneManager::OnNavigateBtnClick(int index) {
    if (index < 0 || index >= kHubPageCount) {
        Engine::Log::Warning("[GlimraSceneManager] there is no hub page " + std::to_string(index));
        return;
    }
    if (AnyPartRolling()) return;  // a wheel cannot be left mid-spin
    for (int i = 0; i < kHubPageCount; ++i) {
        const bool shown = i == index;
        // The bar may hold fewer buttons than there are pages; a page without a button is still
        // shown or hidden.
        if (i < static_cast<int>(navBtnArray.size()) && navBtnArray[i]) {
            if (shown)
                navBtnArray[i]->Select();
            else
                navBtnArray[i]->Deselect();
        }
        if (i < static_cast<int>(contentObjArray.size())) SetShown(contentObjArray[i], shown);
    }
    currentPage = index;
}

// The two wheels share a page and get opposite visibility, so at most one of them is switched on
// after this call.
void GlimraSceneManager::ChangeSpinGameMode(bool isGold) {
    if (goldSpinController) goldSpinController->GetSceneObject()->SetActive(isGold);
    if (normalSpinController) normalSpinController->GetSceneObject()->SetActive(!isGold);
}

bool GlimraSceneManager::LeaderboardReady() const {
    return leaderboard && leaderboard->IsReady();
}

// Turns a field name into its loaded template. It returns null in three cases, each logged in its
// own words: the name is not in the table, the field is empty, or the resource does not load.
// Callers therefore have to check the result.
std::shared_ptr<const Engine::Template> GlimraSceneManager::ViewTemplate(std::string_view field) const {
    const std::string* path = nullptr;
    const std::pair<const char*, const std::string*> fields[] = {
        {"leaderboardViewPrefab", &leaderboardViewPrefab},
        {"redeemViewPrefab", &redeemViewPrefab},
        {"redeemRecordViewPrefab", &redeemRecordViewPrefab},
        {"freeTokenViewPrefab", &freeTokenViewPrefab},
        {"dailyRewardViewPrefab", &dailyRewardViewPrefab},
        {"wheelGameViewPrefab", &wheelGameViewPrefab},
        {"winViewPrefab", &winViewPrefab},
        {"winRaffleViewPrefab", &winRaffleViewPrefab},
        {"lottoAddNumberViewPrefab", &lottoAddNumberViewPrefab},
        {"lottoNumbersViewPrefab", &lottoNumbersViewPrefab},
        {"buyRaffleViewPrefab", &buyRaffleViewPrefab},
        {"freeRaffleViewPrefab", &freeRaffleViewPrefab},
        {"raffleWinnerViewPrefab", &raffleWinnerViewPrefab},
        {"leftPanelViewPrefab", &leftPanelViewPrefab},
        {"networkErrorViewPrefab", &networkErrorViewPrefab},
        {"errorViewPrefab", &errorViewPrefab},
        {"rateViewPrefab", &rateViewPrefab},
        {"helpViewPrefab", &helpViewPrefab},
        {"lottoHelpViewPrefab", &lottoHelpViewPrefab},
        {"cardExpireViewPrefab", &cardExpireViewPrefab},
        {"officialRulesViewPrefab", &officialRulesViewPrefab},
        {"scratchCardPrefab", &scratchCardPrefab},
        {"tokenParticlePrefab", &tokenParticlePrefab},
        {"moneyParticlePrefab", &moneyParticlePrefab},
    };
    for (const auto& [name, member] : fields)
        if (field == name) path = member;
    if (!path) {
        Engine::Log::Error("[GlimraSceneManager] the hub has no template field \"" + std::string(field) +
                           "\"");
        return nullptr;
    }
    if (path->empty()) {
        Engine::Log::Error("[GlimraSceneManager] the hub's field \"" + std::string(field) +
                           "\" names no template");
        return nullptr;
    }
    auto loaded = Engine::Resources::Load<Engine::Template>(*path);
    if (!loaded)
        Engine::Log::Error("[GlimraSceneManager] the template \"" + *path + "\" of \"" + std::string(field) +
                           "\" is not in the bundle");
    return loaded;
}

const TorviGame::SpriteCollection::SpriteMap* GlimraSceneManager::SpriteDictionary(
    const std::string& name) const {
    return spriteCollectionConfig.GetSpriteDictionary(name);
}

// ---------------------------------------------------------------------------------------------------
// The tick

void GlimraSceneManager::TimerTick() {
    TickSpinCards();
    TickScratchCards();
    for (auto& part : parts)
        if (part) part->TimerTick();
    // The previous value is kept to detect a change. Refilling clears the carousel's items, so it
    // is done only when cash-out flips, and it reopens the page the player was on.
    const bool hadCashOut = haveCashOut;
    UpdateCashOut();
    SetShown(moneyObj, haveCashOut);
    // The spin cards show a dollar or a token prize depending on cash-out.
    if (hadCashOut != haveCashOut && spinCardScrollView)
        RefillSpinCarousel(spinCardScrollView->CurrentGroupIndex());
}

// ---------------------------------------------------------------------------------------------------
// Spin cards

void GlimraSceneManager::InitSpinCards() {
    // The Choose flags on the rows decide the offer. When the refresh timer is ready they are
    // cleared and dealt anew; otherwise the earlier offer is rebuilt from them. If no row is
    // flagged, a fresh deal fills the list.
    auto& rows = TorviGame::GameData::Instance()->glimHomeSpinDataList;
    auto* timers = TorviGame::ClaimTimerHelper::Instance();
    TorviGame::ClaimTimerObject* refresh = timers->GetClaimTimer(kSpinCardRefresh);
    if (!refresh) Engine::Log::Error("[GlimraSceneManager] there is no claim timer \"spin_card_refresh\"");
    // Rows keep their table order: progress snapshots apply by position, so the deal shuffles a copy.
    auto deal = [&rows] {
        std::vector<GlimHomeSpinData*> order;
        for (auto& row : rows) order.push_back(row.get());
        EngineRandom random;
        ShuffleList(random, order);
        // The minimum keeps resize from growing the list: with fewer rows than kSpinOfferSize it
        // would otherwise append null pointers, which the loop below would follow.
        order.resize(std::min<size_t>(order.size(), kSpinOfferSize));
        for (GlimHomeSpinData* row : order) {
            row->SetChoose(1);
            row->SetFreeSpin(1);
        }
        return order;
    };
    if (refresh) {
        refresh->Refresh();
        if (refresh->IsReady()) {
            // Cleared before dealing, or rows from the last offer would stay flagged beside the
            // new ones.
            for (auto& row : rows) row->SetChoose(0);
            // The shuffled order is dropped here, because the list is rebuilt from the flags below
            // and so follows the table order.
            deal();
            refresh->Claim(TorviGame::ClaimMode::WhenReady);
        }
    }
    choosenSpinDataList.clear();
    for (auto& row : rows)
        if (row->Choose() == 1) choosenSpinDataList.push_back(row.get());
    // Here the returned list is used as it is, so this offer appears in shuffled order until it is
    // next rebuilt from the flags.
    if (choosenSpinDataList.empty()) choosenSpinDataList = deal();
    RefillSpinCarousel(0);
    if (TorviGame::ClaimTimerObject* extra = timers->GetClaimTimer(kNewSpinCard)) {
        extra->Refresh();
        newSpinCardLeftSeconds = static_cast<int>(extra->GetTimeToClaim());
    } else {
        Engine::Log::Error("[GlimraSceneManager] there is no claim timer \"new_spin_card\"");
        newSpinCardLeftSeconds = 0;
    }
    SetText(newSpinCardTimeText, TorviGame::Utility::GetFormatTime(newSpinCardLeftSeconds));
    // The scroll view keeps this callback, so it holds a reference that is checked before use
    // instead of a bare this.
    if (spinCardScrollView)
        spinCardScrollView->currentGroupIndexEvent =
            [self = Engine::Ref<GlimraSceneManager>(this)](int32_t page) {
                if (self) self->ShowSpinPageLabel(page);
            };
}

// The label is written first, so it is right even without a scroll view. The old items are cleared
// in any case, and an empty offer leaves the carousel empty.
void GlimraSceneManager::RefillSpinCarousel(int page) {
    ShowSpinPageLabel(page);
    if (!spinCardScrollView) return;
    spinCardScrollView->ClearAllItem();
    if (!choosenSpinDataList.empty())
        spinCardScrollView->Init(static_cast<int32_t>(choosenSpinDataList.size()), page);
}

void GlimraSceneManager::ShowSpinPageLabel(int page) {
    // Pages count from 0 and the label from 1: page 0 of six cards reads "1/6".
    SetText(spinCardPageText, std::to_string(page + 1) + "/" + std::to_string(choosenSpinDataList.size()));
}

// Counts down to the next extra card and adds it. From 1 left, this tick writes a time of 0 and
// the following tick adds the card. If there is no timer or no free row, the count stays at 0 and
// each later tick looks again.
void GlimraSceneManager::TickSpinCards() {
    if (newSpinCardLeftSeconds > 0) {
        --newSpinCardLeftSeconds;
        SetText(newSpinCardTimeText, TorviGame::Utility::GetFormatTime(std::max(newSpinCardLeftSeconds, 0)));
        return;
    }
    TorviGame::ClaimTimerObject* extra = TorviGame::ClaimTimerHelper::Instance()->GetClaimTimer(kNewSpinCard);
    if (!extra) return;
    auto& rows = TorviGame::GameData::Instance()->glimHomeSpinDataList;
    auto next = std::find_if(rows.begin(), rows.end(), [](auto& row) { return row->Choose() == 0; });
    // Every row is on offer: nothing to add, and the timer is not spent on nothing.
    if (next == rows.end()) return;
    extra->Refresh();
    // The local countdown decides that the card is due, so the claim is forced and does not depend
    // on the timer's own readiness.
    extra->Claim(TorviGame::ClaimMode::Force);
    GlimHomeSpinData* added = next->get();
    added->SetFreeSpin(1);
    added->SetChoose(1);
    // The new card takes the second place and the card that was there goes to the end: [A, B, C]
    // becomes [A, C, B] and then, with D added, [A, D, C, B]. A list of one, [A], becomes [A, D].
    if (choosenSpinDataList.size() >= 2) {
        GlimHomeSpinData* second = choosenSpinDataList[1];
        choosenSpinDataList.erase(choosenSpinDataList.begin() + 1);
        choosenSpinDataList.push_back(second);
    }
    choosenSpinDataList.insert(choosenSpinDataList.begin() + std::min<size_t>(1, choosenSpinDataList.size()),
                               added);
    extra->Refresh();
    // Opens the carousel on the added card: page 1 as a rule, or page 0 when it is the sole card.
    RefillSpinCarousel(std::min<int>(1, static_cast<int>(choosenSpinDataList.size()) - 1));
    // Read after the claim and the second Refresh, so that the countdown starts from the new
    // period.
    newSpinCardLeftSeconds = static_cast<int>(extra->GetTimeToClaim());
    SetText(newSpinCardTimeText, TorviGame::Utility::GetFormatTime(newSpinCardLeftSeconds));
}

// ---------------------------------------------------------------------------------------------------
// Scratch cards

void GlimraSceneManager::InitScratchCards() {
    scratchRefreshTimer = TorviGame::ClaimTimerHelper::Instance()->GetClaimTimer(kScratchCardRefresh);
    if (!scratchRefreshTimer) {
        Engine::Log::Error("[GlimraSceneManager] there is no claim timer \"scratch_card_refresh\"");
        // Without the timer there is no passed time to judge expiry by, so no cards are dealt;
        // GenerateScratchCard returns early for the same reason.
        return;
    }
    scratchRefreshTimer->Refresh();
    if (scratchRefreshTimer->IsReady()) {
        scratchRefreshTimer->Claim(TorviGame::ClaimMode::WhenReady);
        // The flags are reset before the list is rebuilt, since the list is drawn from them.
        ResetScratchSet();
    }
    RebuildScratchList();
    GenerateScratchCard();
}

// Starts a new set: every row becomes available and the first kUnlockedScratchCards rows are
// unlocked, the rest locked. The offer list is untouched, so callers run RebuildScratchList
// afterwards.
void GlimraSceneManager::ResetScratchSet() {
    auto& rows = TorviGame::GameData::Instance()->glimScratchDataList;
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i]->SetUnlock(i < kUnlockedScratchCards ? 1 : 0);
        rows[i]->SetAvailable(1);
    }
}

// The list keeps the table order, so its front is the first row still available, and that is the
// card dealt next.
void GlimraSceneManager::RebuildScratchList() {
    choosenScratchDataList.clear();
    for (auto& row : TorviGame::GameData::Instance()->glimScratchDataList)
        if (row->Available() == 1) choosenScratchDataList.push_back(row.get());
}

// Deals the front card of the list after dropping expired ones. With none left, it sends the last
// card away and starts the countdown to the next set; otherwise it slides a new card under the
// current one and flies that one off.
void GlimraSceneManager::GenerateScratchCard() {
    if (!scratchRefreshTimer) return;
    int64_t passed = 0;
    // With expiry times of 100 and 200 and 150 seconds passed, the first row is dropped and the
    // second stays with 50 seconds left. The loop stops at the first live front card; those behind
    // it are checked when they reach the front.
    for (;;) {
        scratchRefreshTimer->Refresh();
        // A period that has run out starts a new set here, before passed is read, so that the new
        // cards are not measured against the old period.
        if (scratchRefreshTimer->IsReady()) {
            scratchRefreshTimer->Claim(TorviGame::ClaimMode::WhenReady);
            ResetScratchSet();
            RebuildScratchList();
        }
        passed = scratchRefreshTimer->GetPassedTime();
        if (choosenScratchDataList.empty()) break;
        GlimScratchData* front = choosenScratchDataList.front();
        if (passed < front->expireTime) break;
        front->SetAvailable(0);  // expired: skipped for good within this set
        choosenScratchDataList.erase(choosenScratchDataList.begin());
    }
    SetText(pageNumberText, std::to_string(choosenScratchDataList.size()));

    if (choosenScratchDataList.empty()) {
        if (ScratchCardItem* top = currentScratchCardItem.Get())
            FlyAway(*top, [card = Engine::Ref<ScratchCardItem>(top)] {
                if (card) card->RemoveCard();
            });
        // With no current card, the next one dealt has nothing to wait for and can be scratched at
        // once.
        currentScratchCardItem.Reset();
        // At least 1, because TickScratchCards takes 0 for no countdown and would never refill the
        // set.
        newScratchCardLeftSeconds = std::max<int>(1, static_cast<int>(scratchRefreshTimer->GetTimeToClaim()));
        ShowNoScratchCover(true);
        return;
    }
    ShowNoScratchCover(false);
    newScratchCardLeftSeconds = 0;

    GlimScratchData* data = choosenScratchDataList.front();
    auto source = Engine::Resources::Load<Engine::Template>(scratchCardPrefab);
    Engine::SceneObject* made = source && scratchCardRootTransform
                                    ? TorviGame::ResourceManager::Instance()->Get(source, true, 2)
                                    : nullptr;
    auto* item = made ? made->GetComponent<ScratchCardItem>() : nullptr;
    // On failure the present card stays the current one, and an object that was made without the
    // card component goes back to the pool.
    if (!item) {
        Engine::Log::Error("[GlimraSceneManager] the scratch card \"" + scratchCardPrefab +
                           "\" could not be made; the pile stays as it is");
        if (made) TorviGame::ResourceManager::Instance()->ReturnObjectToPool(made);
        return;
    }
    Engine::Transform* t = made->GetTransform();
    t->SetParent(scratchCardRootTransform.Get(), Engine::Transform::Keep::Local);
    // A pooled object can bring along a position, scale or turn from earlier use, so all three are
    // set back to neutral.
    t->SetLocalPosition({0.0f, 0.0f, 0.0f});
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The card gets the time it has left, not its full span: 200 to expiry with 150 passed gives
    // 50.
    item->UpdateItem(*data, static_cast<int>(data->expireTime - passed));
    t->SetAsFirstSibling();  // under the card on top

    ScratchCardItem* old = currentScratchCardItem.Get();
    // This must come before FlyAway. On a hidden page the callback runs within that call, and it
    // compares the new card with this member.
    currentScratchCardItem = item;
    // The pool may hand back the very object that is on top. It must not fly away from itself, so
    // it is treated like a first card.
    if (!old || old == item) {
        item->MakeCardScratchAble();
        return;
    }
    // The new card is the current one at once, so a second deal during the flight replaces it; it
    // can be scratched once the old one has flown off it.
    FlyAway(*old, [self = Engine::Ref<GlimraSceneManager>(this), gone = Engine::Ref<ScratchCardItem>(old),
                   next = Engine::Ref<ScratchCardItem>(item)] {
        if (gone) gone->RemoveCard();
        // If another deal replaced the card during the flight, it is no longer the current one and
        // is not opened for scratching.
        if (self && next && self->currentScratchCardItem.Get() == next.Get()) next->MakeCardScratchAble();
    });
}

// Only the list entry is removed here. The row's Available flag is not touched, so a row still
// flagged 1 would return with the next RebuildScratchList. A row that is not in the list does no
// harm: the next deal simply runs.
void GlimraSceneManager::FinishScratchCard(GlimScratchData* row) {
    auto at = std::find(choosenScratchDataList.begin(), choosenScratchDataList.end(), row);
    if (at != choosenScratchDataList.end()) choosenScratchDataList.erase(at);
    GenerateScratchCard();
}

// Retires the card and calls landed when it is gone, either within this call or at the end of the
// tween. Callers must therefore have their own state ready before they call.
void GlimraSceneManager::FlyAway(ScratchCardItem& card, std::function<void()> landed) {
    card.Retire();
    // Off screen (its page is hidden) there is nothing to watch: it goes at once.
    if (!card.GetSceneObject()->ActiveInHierarchy()) return landed();
    Engine::Transform* t = card.GetTransform();
    // Last among its siblings, the card is drawn above the new one, which was put first.
    t->SetAsLastSibling();
    // Both tweens are relative to the card's present place and turn, and they share one duration,
    // so the end of the move also ends the turn.
    Engine::Tweens::LocalRotate(t, {0.0f, 0.0f, kFlyAwayTurn}, kFlyAwaySeconds)->SetRelative();
    Engine::Tweens::LocalMove(t, kFlyAwayMove, kFlyAwaySeconds)->SetRelative()->OnComplete(std::move(landed));
}

void GlimraSceneManager::TickScratchCards() {
    if (ScratchCardItem* top = currentScratchCardItem.Get()) top->TimerTick();
    // Only a countdown that is running refills the set when it runs out.
    if (newScratchCardLeftSeconds <= 0) return;
    // This runs only while the set is empty: GenerateScratchCard sets the count above 0 in that
    // case and back to 0 when a card is dealt.
    --newScratchCardLeftSeconds;
    SetText(noScratchCardTimeText, TorviGame::Utility::GetFormatTime(std::max(newScratchCardLeftSeconds, 0)));
    if (newScratchCardLeftSeconds > 0 || !scratchRefreshTimer) return;
    // The flags, the list and the timer are renewed before the deal, because GenerateScratchCard
    // takes the front of that list and measures it against the timer's passed time.
    ResetScratchSet();
    RebuildScratchList();
    scratchRefreshTimer->Claim(TorviGame::ClaimMode::Force);
    GenerateScratchCard();
}

void GlimraSceneManager::ShowNoScratchCover(bool shown) {
    SetShown(noScratchCardObj, shown);
    // The time is written as the cover appears, so it does not show an old value until the next
    // tick. newScratchCardLeftSeconds has to be set beforehand.
    if (shown) SetText(noScratchCardTimeText, TorviGame::Utility::GetFormatTime(newScratchCardLeftSeconds));
}

// ---------------------------------------------------------------------------------------------------
// Fly-in of tokens and dollars

Engine::Routine GlimraSceneManager::FlyCoin(int coinAdd) {
    // A null counter stands for the hub's own token counter.
    return FlyCoinTo(coinAdd, nullptr);
}

Engine::Routine GlimraSceneManager::FlyMoney(float moneyAdd) {
    return FlyMoneyTo(moneyAdd, nullptr);
}

// This is a plain function that returns a routine: the credit and the icons start at the call, and
// the routine merely waits. Dropping or stopping the routine does not take the credit back, and
// calling twice credits twice.
Engine::Routine GlimraSceneManager::FlyCoinTo(int coinAdd, Engine::Transform* counter) {
    // The credit is handed over before anything flies, so it lands once whatever goes first.
    if (WalletCredits* credits = ownCredits ? ownCredits.Get() : WalletCredits::Instance())
        credits->CreditCoins(coinAdd, kCreditAfter);
    else
        Engine::Log::Error("[GlimraSceneManager] no wallet side to credit " + std::to_string(coinAdd) +
                           " tokens");
    StartFlyIn(tokenParticlePrefab, counter ? counter : GetTransform()->Find("currency/coin"));
    return Landing(kCreditAfter);
}

// Follows the same order as FlyCoinTo: credit first, then icons, then the waiting routine.
Engine::Routine GlimraSceneManager::FlyMoneyTo(float moneyAdd, Engine::Transform* counter) {
    if (WalletCredits* credits = ownCredits ? ownCredits.Get() : WalletCredits::Instance())
        credits->CreditDollars(moneyAdd, kCreditAfter);
    else
        Engine::Log::Error("[GlimraSceneManager] no wallet side to credit dollars");
    StartFlyIn(moneyParticlePrefab, counter ? counter : GetTransform()->Find("currency/money"));
    return Landing(kCreditAfter);
}

namespace {
// The controller of the view that holds `counter`, when it has one: its icons fly above that view,
// where the UI root's would pass beneath it.
FlyCoinController* ViewFlyIn(Engine::Transform* counter) {
    // Climbs from the counter through its parents and takes the nearest controller. A null counter
    // skips the loop and gives null.
    for (Engine::Transform* t = counter; t; t = t->Parent())
        if (auto* fly = t->GetSceneObject()->GetComponent<FlyCoinController>()) return fly;
    return nullptr;
}
}  // namespace

// The icons only: they start at the hub's centre and fly into the counter's icon.
void GlimraSceneManager::StartFlyIn(const std::string& iconTemplate, Engine::Transform* counter) {
    // Three places are tried in turn: the view holding the counter, the shared controller, and the
    // one that EnsureWalletSide may have added to this object.
    FlyCoinController* fly = ViewFlyIn(counter);
    if (!fly) fly = FlyCoinController::Instance();
    if (!fly) fly = GetSceneObject()->GetComponent<FlyCoinController>();
    // The icons aim at the counter's "icon" child, or at the counter itself if it has none. With
    // no target or no controller nothing flies, and the credit is not affected.
    Engine::Transform* target = counter ? counter->Find("icon") : nullptr;
    if (!target) target = counter;
    if (fly && target)
        fly->FlyCoin(iconTemplate, GetTransform()->Position() + glm::vec3(0.0f, 1.0f, 0.0f), target,
                     kFlyIcons, kFlyRadius, kFlyWait, kFlyTime);
}

// Picks the wallet side in the same order as the payments do, the hub's own first, so the count
// refers to the place the credits were sent to.
size_t GlimraSceneManager::PendingCredits() const {
    const WalletCredits* credits = ownCredits ? ownCredits.Get() : WalletCredits::Instance();
    return credits ? credits->Waiting() : 0;
}

// ---------------------------------------------------------------------------------------------------

Engine::Text* GlimraSceneManager::TextAt(const char* path) const {
    Engine::Transform* t = GetTransform()->Find(path);
    auto* text = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
    if (!text) Engine::Log::Warning(std::string("[GlimraSceneManager] the hub has no text \"") + path + "\"");
    return text;
}

void GlimraSceneManager::SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}
