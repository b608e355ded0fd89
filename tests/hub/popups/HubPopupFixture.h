#pragma once
// HubPopupFixture: the hub's popups and panel in a bare engine, under FakeHub, a small stand-in for
// the hub scene's host: it names the view templates of the bundle folder, records every fly-in
// instead of flying, keeps a page, and can pretend a wheel is rolling. The templates come from
// assets/bundles/gamescene (copied into a content overlay, next to stubs of the views other parts of
// the hub own), the art and texts from the build's data folder. The tables hold seven daily rewards,
// the claim timer "daily_reward" (one day), one raffle, the ranking row and eight scratch cards (the
// first three unlocked). Ads, the login sheet and the remote settings are the quick stand-ins of
// PluginFixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ClaimTimerData.h"
#include "data/GameData.h"
#include "data/GlimDailyRewardData.h"
#include "data/GlimGlobalConfigData.h"
#include "data/GlimLeaderboardData.h"
#include "data/GlimRaffleData.h"
#include "data/GlimScratchData.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "hub/HubContexts.h"
#include "hub/HubHost.h"
#include "hub/panel/RegisterHubPanelComponents.h"
#include "hub/popups/RegisterHubPopupComponents.h"
#include "plugins/PluginFixture.h"
#include "plugins/RegisterPluginComponents.h"
#include "service/ClaimTimerHelper.h"
#include "service/TimeManager.h"
#include "ui/BaseView.h"
#include "ui/ContextManager.h"
#include "ui/RegisterUiComponents.h"
#include "ui/RegisterWidgetComponents.h"
#include "ui/UIManager.h"

namespace hub_popups_test {

inline constexpr int32_t kDay = 86400;
inline const std::vector<int32_t> kRewards{100, 150, 200, 300, 400, 600, 1000};

// A view other parts of the hub own (cash-out, leaderboard) or a page below the popups: it follows the
// view convention and counts what it heard.
class StubView : public TorviGame::BaseView {
public:
    static inline std::map<std::string, int> resumes, enters;
    void OnEnter(TorviGame::BaseContext* c) override {
        BaseView::OnEnter(c);
        ++enters[Name()];
    }
    void OnExit(TorviGame::BaseContext* c) override {
        BaseView::OnExit(c);
        DestroySelf();
    }
    void OnPause(TorviGame::BaseContext*) override { GetSceneObject()->SetActive(false); }
    void OnResume(TorviGame::BaseContext*) override {
        ++resumes[Name()];
        GetSceneObject()->SetActive(true);
    }
};

class FakeHub : public HubHost {
public:
    bool haveCashOut = true;
    bool leaderboardReady = true;
    bool rolling = false;
    int page = kHubHomeSpinPage;
    std::vector<int> flownCoins;
    std::vector<float> flownMoney;

    bool HaveCashOut() const override { return haveCashOut; }
    void OnNavigateBtnClick(int index) override {
        if (!rolling) page = index;
    }
    int CurrentPage() const override { return page; }
    void ChangeSpinGameMode(bool) override {}
    void GenerateScratchCard() override {}
    const std::vector<GlimHomeSpinData*>& ChoosenSpinDataList() const override { return spins_; }
    const std::vector<GlimScratchData*>& ChoosenScratchDataList() const override { return scratches_; }
    Engine::Routine FlyCoin(int coinAdd) override {
        flownCoins.push_back(coinAdd);
        co_return;
    }
    Engine::Routine FlyMoney(float moneyAdd) override {
        flownMoney.push_back(moneyAdd);
        co_return;
    }
    std::shared_ptr<const Engine::Template> ViewTemplate(std::string_view field) const override {
        static const std::map<std::string, std::string, std::less<>> kViews{
            {"leftPanelViewPrefab", "LeftPanelView"},
            {"helpViewPrefab", "HelpView"},
            {"officialRulesViewPrefab", "OfficialRulesView"},
            {"errorViewPrefab", "ErrorView"},
            {"networkErrorViewPrefab", "NetworkErrorView"},
            {"rateViewPrefab", "RateView"},
            {"dailyRewardViewPrefab", "DailyRewardView"},
            {"freeTokenViewPrefab", "FreeTokenView"},
            {"winViewPrefab", "WinView"},
            {"redeemViewPrefab", "RedeemView"},
            {"leaderboardViewPrefab", "LeaderboardView"},
        };
        auto found = kViews.find(field);
        if (found == kViews.end()) return nullptr;
        return Engine::Resources::Load<Engine::Template>("Hub/Views/" + found->second);
    }
    bool LeaderboardReady() const override { return leaderboardReady; }

private:
    std::vector<GlimHomeSpinData*> spins_;
    std::vector<GlimScratchData*> scratches_;
};

class HubPopupFixture : public PluginFixture {
protected:
    void SetUp() override {
        PluginFixture::SetUp();
        Engine::Clock::ResetShift();
        StubView::resumes.clear();
        StubView::enters.clear();
        UseContentFolders();
        Engine::Tweens::Install(runtime->GetWorld());
        Engine::TypeRegistry& types = runtime->Types();
        Engine::RegisterEngineUiComponents(types);
        RegisterUiComponents(types);
        RegisterWidgetComponents(types);
        RegisterPluginComponents(types);
        RegisterHubPopupComponents(types);
        RegisterHubPanelComponents(types);
        types.Add<StubView>("StubView");
        FillTables();
        TorviGame::TimeManager::Instance()->Init();
        TorviGame::ClaimTimerHelper::Instance()->Init();
        Engine::SceneObject::Create("UIRoot", nullptr, Engine::TransformKind::Rect)
            ->AddComponent<Engine::Canvas>();
        TorviGame::UIManager::Instance()->Init();
        hub =
            Engine::SceneObject::Create("Hub", nullptr, Engine::TransformKind::Rect)->AddComponent<FakeHub>();
        BootAds();
    }
    void TearDown() override {
        Engine::Clock::ResetShift();
        Engine::App::SetContentOverlay("");
        PluginFixture::TearDown();
    }

    // Templates of the bundle folder plus stubs in a content overlay; art and texts of the build.
    void UseContentFolders() {
        namespace fs = std::filesystem;
        const std::string overlay = temp.File("overlay");
        fs::copy(fs::path(TORVI_SOURCE_DIR) / "assets/bundles/gamescene", overlay,
                 fs::copy_options::recursive);
        for (const char* stub : {"RedeemView", "LeaderboardView", "PageBelow"})
            WriteFile(overlay + "/Hub/Views/" + stub + ".json",
                      std::string(R"({ "name": ")") + stub +
                          R"(", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
                            "components": [ { "type": "StubView" } ] })");
        Engine::App::SetContentOverlay(overlay);
        Engine::App::SetDataPath(std::string(TORVI_BUILD_DIR) + "/data");
    }
    static void WriteFile(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(Engine::Files::WriteAtomically(path, text));
    }

    void FillTables() {
        TorviGame::GameData& data = *TorviGame::GameData::Instance();
        for (size_t i = 0; i < kRewards.size(); ++i) {
            auto row = std::make_unique<GlimDailyRewardData>();
            row->id = std::to_string(i);
            row->reward = kRewards[i];
            data.glimDailyRewardDataList.push_back(std::move(row));
        }
        auto timer = std::make_unique<ClaimTimerData>();
        timer->id = "0", timer->timerName = "daily_reward", timer->period = kDay, timer->startAvailable = 1;
        data.claimTimerDataList.push_back(std::move(timer));
        auto config = std::make_unique<GlimGlobalConfigData>();
        config->adsRewardCoin = 60;
        data.glimGlobalConfigDataList.push_back(std::move(config));
        auto ranking = std::make_unique<GlimLeaderboardData>();
        ranking->id = "0";
        data.glimLeaderboardDataList.push_back(std::move(ranking));
        auto raffle = std::make_unique<GlimRaffleData>();
        raffle->id = "r1", raffle->name = "Daily Raffle";
        data.glimRaffleDataDictionary[raffle->id] = raffle.get();
        data.glimRaffleDataList.push_back(std::move(raffle));
        for (int i = 0; i < 8; ++i) {
            auto card = std::make_unique<GlimScratchData>();
            card->id = std::to_string(i);
            data.glimScratchDataList.push_back(std::move(card));
            if (i < 3) data.glimScratchDataList.back()->SetUnlock(1);
        }
    }

    TorviGame::ContextManager& Stack() { return *TorviGame::ContextManager::Instance(); }
    // The open view object called `name` under the view root, or nullptr.
    Engine::SceneObject* View(const std::string& name) {
        Engine::Transform* found = TorviGame::UIManager::Instance()->Canvas()->Find(name);
        return found ? found->GetSceneObject() : nullptr;
    }
    bool Shown(const std::string& path) {
        Engine::Transform* found = TorviGame::UIManager::Instance()->Canvas()->Find(path);
        return found && found->GetSceneObject()->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        Engine::Transform* found = TorviGame::UIManager::Instance()->Canvas()->Find(path);
        auto* text = found ? found->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : "(no text at " + path + ")";
    }
    // Presses the button at `path` (its click listeners run, as after a tap).
    void Press(const std::string& path) {
        Engine::Transform* found = TorviGame::UIManager::Instance()->Canvas()->Find(path);
        ASSERT_NE(found, nullptr) << path;
        auto* button = found->GetSceneObject()->GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(found->GetSceneObject()->ActiveInHierarchy()) << path << " is hidden";
        button->onClick.Invoke();
        Step(1);
    }
    // Runs a rewarded ad a press asked for to its end (a completed ad).
    void WatchAd() {
        ASSERT_NE(Ads().Showing(), nullptr) << "no rewarded ad on screen";
        Advance(15.2f);
        Ads().Close();
        Step(1);
    }
    int Interstitials() {
        auto found = Ads().Requests().find("interstitial/GameMiddle");
        return found == Ads().Requests().end() ? 0 : found->second;
    }
    void PassDays(double days) { Engine::Clock::Shift(int64_t(days * kDay)); }

    FakeHub* hub = nullptr;
};

}  // namespace hub_popups_test
