// The home screen's hub button against a hub bundle served over loopback HTTP, as a player meets it:
// the first tap downloads the bundle with the progress display rising, the next opens the hub scene
// without a request, as does every later visit; downloads that fail say so and leave the home screen
// as it was, with nothing in the bundle cache.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/assets/BundleFixture.h"
#include "engine/io/Files.h"
#include "screens/HomeDriverFixture.h"
#include "support/BundleReplies.h"
#include "support/LoopbackServer.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kHome = "Canvas/HomeView/";
constexpr const char* kHubButton = "Canvas/HomeView/GlimraGameBtn";
constexpr const char* kFetchFailed =
    "The prize hub could not be downloaded. Check your connection and try again.";

std::string PackagedHub() {
    return *Engine::Files::ReadText(std::string(TORVI_BUILD_DIR) + "/data/bundles/gamescene");
}

std::string ShippedHubVersion() {
    auto settings = nlohmann::json::parse(
        *Engine::Files::ReadText(std::string(TORVI_BUILD_DIR) + "/config/settings.json"));
    return settings["content"]["hubBundleHash"];
}

class HubEntryTest : public HomeDriverFixture {
protected:
    void SetUp() override {
        // About forty pieces with pauses, whatever the bundle's size: the download spans many frames,
        // so its progress can be watched.
        server.http.Get("/hub/gamescene", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            std::string body = PackagedHub();
            const size_t piece = std::max<size_t>(64, body.size() / 40);
            ReplyInPieces(response, std::move(body), piece, std::chrono::milliseconds(15));
        });
        server.http.Get("/cut", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            ReplyCutHalfway(response);
        });
        // Bad bundles come whole: only what they hold matters.
        ServeBundlesByName(server.http, "/bad/", bad, requests, size_t(1) << 24,
                           std::chrono::milliseconds(0));
        port = server.Start();
    }
    void TearDown() override {
        Quit();
        server.Stop();
    }

    std::string Overlay(const std::string& path, const std::string& hash) {
        // The remote switch that makes this a cash-out install, the only kind that sees the hub button.
        return Json{{"content", {{"hubBundleUrl", server.Url(path)}, {"hubBundleHash", hash}}},
                    {"sdk", {{"remote", {{"values", {{"android_dollar_ui", 1}}}}}}}}
            .dump();
    }
    // A cash-out install (the hub button shows only there) at the home screen.
    void StartWithHubButton(const std::string& overlay) {
        Start(overlay);
        Restart(overlay);  // the fetched switch holds from the next start
        ASSERT_EQ(Send({{"op", "home"}})["hub"], true);
        if (TopView() == "MoneyNoticeView") Tap("ViewManager/UIRoot/MoneyNoticeView/back");
    }
    bool ProgressShown() {
        return Send({{"op", "find"}, {"path", std::string(kHubButton) + "/progress"}})["active"] == true;
    }
    double ProgressFill() {
        return Send({{"op", "get"},
                     {"path", std::string(kHubButton) + "/progress/fill"},
                     {"component", "Image"},
                     {"field", "fillAmount"}})["value"];
    }
    bool EnteringHub() { return Send({{"op", "home"}})["enteringHub"] == true; }
    // Frames, in real time, until a hub-button tap has fetched or failed (the server is slow on purpose).
    void FinishHubEntry() {
        for (int frame = 0; frame < 1000 && EnteringHub(); ++frame) {
            Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(EnteringHub()) << "the hub entry never finished";
    }
    // Frames until the scene is `scene`, at most `frames`.
    bool StepUntilScene(const std::string& scene, int frames) {
        for (int i = 0; i < frames; i += 5) {
            if (Send({{"op", "scene"}})["scene"] == scene) return true;
            Step(5);
        }
        return Send({{"op", "scene"}})["scene"] == scene;
    }
    size_t CacheFiles() {
        size_t n = 0;
        const fs::path folder = dir.File("data/bundles");
        if (fs::exists(folder))
            for (const auto& entry : fs::recursive_directory_iterator(folder)) n += entry.is_regular_file();
        return n;
    }

    LoopbackServer server;
    int port = 0;
    std::atomic<int> requests{0};
    std::map<std::string, std::string> bad;
};
}  // namespace

TEST_F(HubEntryTest, TheFirstTapDownloadsWithRisingProgressAndLaterTapsOpenTheHubWithoutARequest) {
    const std::string overlay = Overlay("/hub/gamescene", ShippedHubVersion());
    StartWithHubButton(overlay);
    EXPECT_FALSE(ProgressShown());
    Tap(kHubButton);
    std::vector<double> fills;
    for (int frame = 0; frame < 600 && EnteringHub(); ++frame) {
        if (ProgressShown()) fills.push_back(ProgressFill());
        Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(EnteringHub()) << "the download never finished";
    ASSERT_GE(fills.size(), 3u) << "the progress display shows while the bundle downloads";
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]) << "at " << i;
    EXPECT_GT(fills.back(), fills.front()) << "the fill rises";
    Step(2);
    EXPECT_FALSE(ProgressShown()) << "hidden once the bundle is in";
    EXPECT_EQ(Send({{"op", "scene"}})["scene"], "Ingame") << "the first tap only fetches";
    EXPECT_EQ(Send({{"op", "bundles"}})["cache"].size(), 1u);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(Send({{"op", "toasts"}})["history"].empty());

    EXPECT_EQ(Send({{"op", "ads"}})["banner"], true);
    Tap(kHubButton);
    Step(2);
    EXPECT_EQ(Send({{"op", "ads"}})["banner"], false) << "the hub opens without the banner";
    EXPECT_FALSE(ProgressShown()) << "nothing to download";
    ASSERT_TRUE(StepUntilScene("GameScene", 400)) << "through the loading screen into the hub";
    EXPECT_EQ(requests, 1);

    for (int visit = 0; visit < 2; ++visit) {  // a later run of the game finds the bundle cached
        Restart(overlay);
        if (TopView() == "MoneyNoticeView") Tap("ViewManager/UIRoot/MoneyNoticeView/back");
        Tap(kHubButton);
        ASSERT_TRUE(StepUntilScene("GameScene", 400)) << "visit " << visit;
        EXPECT_EQ(requests, 1) << "visit " << visit;
    }
}

TEST_F(HubEntryTest, TheLevelSceneClosesTheHubBundleBehindIt) {
    StartWithHubButton(Overlay("/hub/gamescene", ShippedHubVersion()));
    Tap(kHubButton);
    FinishHubEntry();
    ASSERT_EQ(Send({{"op", "bundle"}})["open"].size(), 1u);
    Send({{"op", "arcade.restart"}});
    EXPECT_TRUE(Send({{"op", "bundle"}})["open"].empty());
    EXPECT_EQ(Send({{"op", "bundles"}})["cache"].size(), 1u) << "closed, still cached";
}

TEST_F(HubEntryTest, FailedDownloadsSayWhyLeaveNothingCachedAndKeepTheHomeScreenUsable) {
    auto files = std::map<std::string, std::string>{{"scenes/GameScene.json", R"({"roots":[]})"}};
    const Engine::BundleManifest manifest = BundleFixture::ManifestOf("gamescene", files);
    auto items = BundleFixture::ItemsOf(manifest, files);
    items.push_back({"../escape.json", "{}"});
    bad["dotdot"] = BundleFixture::Zip(items);
    bad["notzip"] = "<html>an error page</html>";
    struct Case {
        const char* what;
        std::string path, hash;
    };
    const Case cases[] = {
        {"404", "/bad/missing", ShippedHubVersion()},
        {"cut body", "/cut", ShippedHubVersion()},
        {"not a zip", "/bad/notzip", ShippedHubVersion()},
        {"dot-dot entry", "/bad/dotdot", manifest.version},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWithHubButton(Overlay(c.path, c.hash));
        const int before = requests;
        Tap(kHubButton);
        FinishHubEntry();
        EXPECT_EQ(requests, before + 1);
        EXPECT_EQ(Send({{"op", "toasts"}})["current"], kFetchFailed);
        EXPECT_TRUE(Send({{"op", "bundles"}})["cache"].empty());
        EXPECT_EQ(CacheFiles(), 0u);
        EXPECT_FALSE(fs::exists(dir.File("data/escape.json")));
        EXPECT_FALSE(ProgressShown());
        EXPECT_EQ(Send({{"op", "scene"}})["scene"], "Ingame");
        Tap(std::string(kHome) + "ShopBtn");
        EXPECT_EQ(TopView(), "ShopView") << "the home screen still answers";
        Quit();
        fs::remove_all(dir.File("data"));
    }
}
