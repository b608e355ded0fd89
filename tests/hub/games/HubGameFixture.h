/*
 * Runs the real wheel and reels code in a headless engine and lets a test act through driver
 * commands, then read the wallet. SetUp prepares settings and content before Boot registers the
 * component types and loads the tables; a test then calls OpenHub before it uses a wheel or the
 * host. A prize travels from the game to the popup context, through the popup's finish callback
 * back to the game, and on to the host as a queued credit that a later Update pays into the
 * profile. Time passes only as frames are stepped, so a test must advance past a credit's due time
 * before it checks the balance.
 */
#pragma once
// HubGameFixture: the hub's wheel and reels under a small stand-in of the hub scene. FakeHubHost keeps
// the spin page ("content/spin/normal", "content/spin/gold" from the real templates), switches between
// the wheels, flies credits in after a second (paid by the host, as the real hub's credits are) and
// hands out FakeWinView as the prize popup, which a test answers with or without the ad. The tables
// are the shipped ones, the sprites the generated ones; ads come from quick stand-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "data/GameData.h"
#include "data/GlimHomeSpinData.h"
#include "data/GlimRaffleData.h"
#include "data/GlimSpinGameData.h"
#include "data/Profile.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTypes.h"
#include "hub/HubContexts.h"
#include "hub/HubHost.h"
#include "hub/games/GlimraHomeSpinView.h"
#include "hub/games/RegisterHubGameComponents.h"
#include "hub/games/SpinGameWheelConroller.h"
#include "hub/popups/GlimraCoinDisplay.h"
#include "hub/popups/GlimraMoneyDisplay.h"
#include "plugins/HostComponent.h"
#include "plugins/PluginManager.h"
#include "plugins/RegisterPluginComponents.h"
#include "screens/FlyCoinController.h"
#include "service/ClaimTimerHelper.h"
#include "service/TimeManager.h"
#include "support/EngineFixture.h"
#include "ui/BaseContext.h"
#include "ui/BaseView.h"
#include "ui/ContextManager.h"
#include "ui/RegisterUiComponents.h"
#include "ui/UIManager.h"

void AddHubGameCommands(Driver& driver);

namespace hubgames_test {

using Json = nlohmann::ordered_json;

// The prize popup: remembers what it was opened with; the test answers it.
class FakeWinView : public TorviGame::BaseView {
public:
    // Filled by position in OnEnter, so the order of the fields matters.
    struct Prize {
        int tokenCount;
        float moneyValue;
        std::string raffleId;
        int raffleCount;
        bool multipleAble;
        bool ticketsPopup = false;  // the raffle-ticket popup rather than the prize popup
    };
    // Static because each popup destroys itself when answered while the tests look at the record
    // afterwards. SetUp and Restart clear it, so it counts the popups since the last of these.
    static inline std::vector<Prize> opened;
    bool watched = false;
    void OnEnter(TorviGame::BaseContext* context) override {
        BaseView::OnEnter(context);
        if (auto* win = dynamic_cast<GlimraWinViewContext*>(context))
            opened.push_back(
                {win->tokenCount, win->moneyValue, win->raffleId, win->raffleCount, win->multipleAble});
        // Tickets carry no coins or dollars, hence the zeros. The two trues are multipleAble,
        // fixed here rather than read from the context, and ticketsPopup.
        if (auto* tickets = dynamic_cast<GlimraWinRaffleViewContext*>(context))
            opened.push_back({0, 0, tickets->raffleId, tickets->raffleCount, true, true});
    }
    void OnExit(TorviGame::BaseContext* context) override {
        BaseView::OnExit(context);
        // Popping the context ends here, and the callback hands the answer to the game that opened
        // the popup. It may be empty, so it is tested first.
        if (auto* win = dynamic_cast<GlimraWinViewContext*>(context); win && win->finishCallback)
            win->finishCallback(watched);
        if (auto* tickets = dynamic_cast<GlimraWinRaffleViewContext*>(context);
            tickets && tickets->finishCallback)
            tickets->finishCallback(watched);
        DestroySelf();
    }
};

class FakeHubHost : public HubHost {
public:
    bool haveCashOut = true;
    std::vector<std::string> modes;  // every ChangeSpinGameMode, "gold" or "normal"
    // Counts requests, not payments: it rises when a fly-in is asked for, a second before the
    // wallet does, and so shows a prize requested twice.
    int coinsFlown = 0;              // sum of every fly-in asked for
    float dollarsFlown = 0;

    bool HaveCashOut() const override { return haveCashOut; }
    void OnNavigateBtnClick(int) override {}
    int CurrentPage() const override { return kHubSpinGamePage; }
    // Exactly one wheel page is active after each call, which is how a test can tell the shown
    // wheel from the hidden one.
    void ChangeSpinGameMode(bool isGold) override {
        modes.push_back(isGold ? "gold" : "normal");
        Page("normal")->SetActive(!isGold);
        Page("gold")->SetActive(isGold);
    }
    void GenerateScratchCard() override {}
    const std::vector<GlimHomeSpinData*>& ChoosenSpinDataList() const override { return spinCards; }
    const std::vector<GlimScratchData*>& ChoosenScratchDataList() const override { return scratchCards; }
    Engine::Routine FlyCoin(int coinAdd) override {
        coinsFlown += coinAdd;
        // Queued before the wait, so the host owns the payment and it arrives even if the view
        // that asked for it is gone. Asked for at game time 10.0, it falls due at 11.0.
        credits.push_back({coinAdd, 0, Engine::Time::GameTime() + 1.0});
        co_await Engine::Wait(1.0f);
    }
    Engine::Routine FlyMoney(float moneyAdd) override {
        dollarsFlown += moneyAdd;
        credits.push_back({0, moneyAdd, Engine::Time::GameTime() + 1.0});
        co_await Engine::Wait(1.0f);
    }
    std::shared_ptr<const Engine::Template> ViewTemplate(std::string_view field) const override {
        // Both prize popups share one template; FakeWinView tells them apart by the type of the
        // context it is given.
        if (field == "winViewPrefab" || field == "winRaffleViewPrefab")
            return Engine::Template::LoadResource("Hub/Views/FakeWinView");
        if (field == "wheelGameViewPrefab") return Engine::Template::LoadResource("Hub/Views/HomeSpinView");
        return nullptr;
    }
    bool LeaderboardReady() const override { return true; }

    void Update() override {
        Profile& player = *TorviGame::GameData::Instance()->profileList[0];
        // The step is left out of the loop header because erase already returns the next credit;
        // advancing again would skip one when two fall due in the same frame.
        for (auto it = credits.begin(); it != credits.end();) {
            if (it->due > Engine::Time::GameTime()) {
                ++it;
                continue;
            }
            if (it->coins) player.SetCoin(player.Coin() + it->coins);
            if (it->dollars > 0) player.SetDollar(player.Dollar() + it->dollars);
            it = credits.erase(it);
        }
    }
    Engine::SceneObject* Page(const char* which) const {
        // The result of Find is used unchecked, so call this only after OpenHub and while the page
        // of that name still exists.
        return GetTransform()->Find(std::string("content/spin/") + which)->GetSceneObject();
    }

private:
    // A coin credit leaves dollars at 0 and a dollar credit leaves coins at 0, and Update skips
    // the empty half. The due time is in game time, so it moves with the stepped frames.
    struct Credit {
        int coins;
        float dollars;
        double due;
    };
    std::vector<Credit> credits;
    std::vector<GlimHomeSpinData*> spinCards;
    std::vector<GlimScratchData*> scratchCards;
};

class HubGameFixture : public EngineFixture {
protected:
    // Merged over the shipped settings, so values not named here stay as shipped. Boot relies on
    // the short load time and WatchAd on the 15 seconds of a rewarded ad; change them together.
    static constexpr const char* kQuickAds = R"({ "sdk": { "ads": { "loadSeconds": 0.1, "fill": "always",
        "rewardedSeconds": 15, "skipSeconds": 1, "interstitialSeconds": 1 },
        "remote": { "fetchSeconds": 0.1, "outcome": "success", "values": {} } } })";

    void SetUp() override {
        EngineFixture::SetUp();
        FakeWinView::opened.clear();
        std::string settings;
        ASSERT_TRUE(
            Engine::Files::ReadText(std::string(TORVI_BUILD_DIR) + "/config/settings.json", settings).ok);
        ASSERT_TRUE(Engine::Settings::LoadText(settings));
        ASSERT_TRUE(Engine::Settings::MergeText(kQuickAds));
        ASSERT_TRUE(Engine::Prefs::DeleteAll());
        // The content has to be in place before Boot, which reads the table file from it.
        CopyContent();
        Boot();
    }
    void TearDown() override {
        // A test may shift the clock by a day to refill allowances; without the reset, that shift
        // could reach the next test.
        Engine::Clock::ResetShift();
        EngineFixture::TearDown();
    }
    // A fresh installation in a fresh engine: no records, no preferences, the shipped tables again.
    void Restart() {
        // The old engine goes before its records are deleted and a new one is made. The hub lived
        // in its scene, so the pointer is cleared with it, and a test must call OpenHub again.
        runtime.reset();
        hub = nullptr;
        FakeWinView::opened.clear();
        // Only the records are removed; the copied content and the merged settings stay, so
        // neither CopyContent nor the settings load is repeated.
        std::filesystem::remove_all(persistentDir);
        ASSERT_TRUE(Engine::Files::CreateDirectories(persistentDir));
        runtime = std::make_unique<Engine::Runtime>();
        ASSERT_TRUE(Engine::Prefs::DeleteAll());
        Boot();
    }

    // The table file, the hub's templates and the sprites they use, from the build and the sources.
    void CopyContent() {
        const std::string build = std::string(TORVI_BUILD_DIR) + "/data/";
        const std::string bundle = std::string(TORVI_SOURCE_DIR) + "/assets/bundles/gamescene/";
        for (const char* file : {"Hub/Games/SpinWheelNormal.json", "Hub/Games/SpinWheelGold.json",
                                 "Hub/Views/HomeSpinView.json"})
            Copy(bundle + file, file);
        Copy(build + "GameData/TableData/gamedata", "GameData/TableData/gamedata");
        ASSERT_TRUE(Engine::Files::CreateDirectories(dataDir + "/sprites"));
        // Linked rather than copied, so the tests see the build's sprite folders directly.
        for (const char* dir : {"sprites/hubgame", "sprites/ui", "sprites/symbol"})
            std::filesystem::create_directory_symlink(build + dir, dataDir + "/" + dir);
        // The component type must match the name FakeWinView is registered under in Boot, and the
        // file name the path ViewTemplate loads.
        WriteData(
            "Hub/Views/FakeWinView.json",
            R"({ "name": "WinView", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
                       "components": [ { "type": "FakeWinView" } ] })");
    }
    void Copy(const std::string& from, const std::string& to) {
        std::string bytes;
        // A fatal failure leaves only this function; CopyContent and SetUp go on, so later
        // failures may merely follow from the file named here.
        ASSERT_TRUE(Engine::Files::ReadText(from, bytes).ok) << from;
        WriteData(to, bytes);
    }

    // The types must be registered before a template that names them is instantiated, which
    // OpenHub does for the wheels and a spin does for the reels and popups.
    void Boot() {
        Engine::TypeRegistry& types = runtime->Types();
        Engine::RegisterEngineUiComponents(types);
        RegisterUiComponents(types);
        RegisterPluginComponents(types);
        RegisterHubGameComponents(types);
        types.Add<FakeWinView>("FakeWinView");
        // The reels view carries the hub's counters and its own fly-in of prize icons.
        types.Add<GlimraCoinDisplay>("GlimraCoinDisplay");
        types.Add<GlimraMoneyDisplay>("GlimraMoneyDisplay");
        types.Add<FlyCoinController>("FlyCoinController");
        ASSERT_TRUE(TorviGame::GameData::Instance()->Init().ok);
        TorviGame::TimeManager::Instance()->Init();
        TorviGame::ClaimTimerHelper::Instance()->Init();
        PluginManager::Instance()->Init();
        // Half a second against a load time of 0.1.
        Advance(0.5f);  // the ad units have loaded
    }

    // The hub stand-in with its spin page, under the view root's canvas; the wheels are initialised in
    // the hub's order and the gold one hidden, as the hub starts.
    FakeHubHost& OpenHub(bool haveCashOut = true) {
        // Object names matter in this scene: Page finds the wheels by the path content/spin/normal
        // or content/spin/gold, which is why the instantiated pages are renamed below.
        Engine::SceneObject* uiRoot =
            Engine::SceneObject::Create("UIRoot", nullptr, Engine::TransformKind::Rect);
        uiRoot->AddComponent<Engine::Canvas>();
        TorviGame::UIManager::Instance()->Init();
        Engine::SceneObject* hubRoot =
            Engine::SceneObject::Create("Hub", nullptr, Engine::TransformKind::Rect);
        hubRoot->AddComponent<Engine::Canvas>();
        hub = hubRoot->AddComponent<FakeHubHost>();
        hub->haveCashOut = haveCashOut;
        Engine::SceneObject* content =
            Engine::SceneObject::Create("content", hubRoot->GetTransform(), Engine::TransformKind::Rect);
        Engine::SceneObject* spin =
            Engine::SceneObject::Create("spin", content->GetTransform(), Engine::TransformKind::Rect);
        for (const char* name : {"normal", "gold"}) {
            Engine::SceneObject* page =
                Engine::Instantiate(std::string("Hub/Games/") +
                                        (name == std::string("gold") ? "SpinWheelGold" : "SpinWheelNormal"),
                                    spin->GetTransform());
            EXPECT_NE(page, nullptr);
            if (page) page->SetName(name);
        }
        // Both wheels are initialised while their pages are active, and only after the renaming,
        // since Wheel looks them up by name.
        Wheel("normal").Init(*hub);
        Wheel("gold").Init(*hub);
        hub->Page("gold")->SetActive(false);
        Step();
        return *hub;
    }
    SpinGameWheelConroller& Wheel(const char* which) {
        return *hub->Page(which)->GetComponent<SpinGameWheelConroller>();
    }

    Json Send(const Json& request) {
        // A new driver for each request, so nothing carries over in the driver itself; what one
        // command changes, the next reads back from the engine.
        Driver driver(*runtime);
        AddHubGameCommands(driver);
        return Json::parse(driver.Handle(request.dump()));
    }
    Json WheelState() { return Send({{"op", "hub.wheel"}}); }
    Json ReelsState() { return Send({{"op", "hub.reels"}}); }

    // Steps frames until `done` holds, at most `seconds`.
    bool StepUntil(const std::function<bool()>& done, float seconds = 30) {
        // Counts 60 frames to the second, so 15 seconds are 900 steps. The condition is tested
        // before each step, so one that already holds costs no frame, and once more after the
        // last.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    FakeWinView* OpenPopup() {
        TorviGame::BaseContext* top = TorviGame::ContextManager::Instance()->PeekOrNull().get();
        // Only the top context counts: a prize popup covered by another view is reported as not
        // open.
        if (!dynamic_cast<GlimraWinViewContext*>(top) && !dynamic_cast<GlimraWinRaffleViewContext*>(top))
            return nullptr;
        Engine::SceneObject* view = TorviGame::UIManager::Instance()->FindSingleUI(top->ViewType());
        return view ? view->GetComponent<FakeWinView>() : nullptr;
    }
    // Answers the open prize popup.
    void AnswerPopup(bool watchedAd) {
        FakeWinView* popup = OpenPopup();
        ASSERT_NE(popup, nullptr) << "no prize popup is open";
        // Set before the Pop, because OnExit passes this flag to the callback as the context
        // leaves.
        popup->watched = watchedAd;
        TorviGame::ContextManager::Instance()->Pop();
    }
    // Lets the shown rewarded ad run out and closes it, as the player would.
    void WatchAd() {
        Engine::AdMediation& ads = *FindHostComponent<Engine::AdMediation>();
        ASSERT_TRUE(StepUntil([&] { return ads.Showing() != nullptr; }, 5))
            << "no rewarded ad came on screen";
        // Half a second more than the 15 seconds a rewarded ad lasts in the quick settings, so the
        // ad has run its full length when it is closed. The Step after closing gives the game a
        // frame to react.
        Advance(15.5f);
        ads.Close();
        Step();
    }

    Profile& Player() { return *TorviGame::GameData::Instance()->profileList[0]; }
    TorviGame::GameData& Data() { return *TorviGame::GameData::Instance(); }

    // Owned by the scene, not the fixture: null until OpenHub, and null again after Restart.
    FakeHubHost* hub = nullptr;
};

}  // namespace hubgames_test
