// `torvi --hub`: the hub's own start scene boots, opens the hub scene from the packaged bundle the
// build made (the second start takes it from the cache), and a bundle it cannot have is logged once
// and offered again through the retry, which then opens the hub and signs in again; the driver's bundle
// commands.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/assets/BundleFixture.h"
#include "engine/io/Files.h"
#include "support/LoopbackServer.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

namespace {
using Json = ProgramProcess::Json;

// Runs the program headless with its hub option and steers it by JSON commands. The fixture owns a
// data directory and a loopback server; a test registers its handlers, starts the server, writes
// the settings overlay and launches the program, then steps frames until the scene or the start
// state is the awaited one. What happened is read back from the scene, bundle, log and cache
// replies. Starts within one test share the data directory, so a cached bundle carries over unless
// the test deletes it.
constexpr const char* kRetryButton = "StartScene/startview/retry/Btn_retry";

// Takes the hash from the built settings instead of a literal, so the expectation follows whatever
// bundle was last packaged. The build must have written the settings file first.
std::string ShippedHubVersion() {
    auto settings = nlohmann::json::parse(
        *Engine::Files::ReadText(std::string(TORVI_BUILD_DIR) + "/config/settings.json"));
    return settings["content"]["hubBundleHash"];
}

// The bytes of the bundle that ShippedHubVersion describes; served over HTTP, they pass the
// program's version check with that hash.
std::string PackagedHub() {
    return *Engine::Files::ReadText(std::string(TORVI_BUILD_DIR) + "/data/bundles/gamescene");
}

class HubBundleTest : public ::testing::Test {
protected:
    // Runs after the test body, whose local program objects are gone by then, so the server
    // outlives its client. It also runs for tests that never called Serve.
    void TearDown() override { server.Stop(); }
    // Rewrites the overlay on each call but leaves the data directory alone. Without an argument
    // the overlay is an empty object, which leaves the shipped settings as they are.
    std::unique_ptr<ProgramProcess> Run(const Json& overlay = Json::object()) {
        EXPECT_TRUE(Engine::Files::WriteAtomically(dir.File("overlay.json"), overlay.dump()));
        return std::make_unique<ProgramProcess>(
            std::vector<std::string>{"--headless", "--drive", "--hub", "--data-dir", dir.File("data"),
                                     "--config", dir.File("overlay.json")});
    }
    // Call it after the handlers are registered and before Run, because the overlay needs the
    // address of the running server. Tests append their own path to the result.
    std::string Serve() {
        server.Start();
        return server.Url("");
    }
    // Looks before it steps, so a scene already open costs no frame, and looks once more after the
    // last step. The pause gives work that runs in real time, such as a download, a chance to move
    // on between frames.
    static bool StepUntilScene(ProgramProcess& torvi, const std::string& scene, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (torvi.Send({{"op", "scene"}})["scene"] == scene) return true;
            torvi.Send({{"op", "step"}, {"frames", 1}});
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return torvi.Send({{"op", "scene"}})["scene"] == scene;
    }
    // Counts the entries that contain the text, each at most once, over everything the log reply
    // returns for that level.
    static int Logged(ProgramProcess& torvi, const std::string& text, const char* level = "error") {
        int n = 0;
        const Json log = torvi.Send({{"op", "log"}, {"level", level}});
        for (const Json& entry : log["entries"])
            n += entry["message"].get<std::string>().find(text) != std::string::npos;
        return n;
    }

    TempDir dir;
    LoopbackServer server;
};

TEST_F(HubBundleTest, HubStartsInItsStartSceneOpensTheBundlesSceneAndTheNextStartUsesTheCache) {
    // The loop value is also the expected fromCache: the first start fills the cache and the
    // second reads it, so the order false, true matters.
    for (bool cached : {false, true}) {
        auto torvi = Run();
        EXPECT_EQ(torvi->Send({{"op", "scene"}})["scene"], "StartScene");
        ASSERT_TRUE(StepUntilScene(*torvi, "GameScene", 60));
        auto bundle = torvi->Send({{"op", "bundle"}});
        ASSERT_EQ(bundle["open"].size(), 1u);
        EXPECT_EQ(bundle["open"][0]["name"], "gamescene");
        EXPECT_EQ(bundle["open"][0]["version"], ShippedHubVersion());
        EXPECT_EQ(bundle["last"]["ok"], true);
        EXPECT_EQ(bundle["last"]["fromCache"], cached);
        ASSERT_EQ(bundle["cache"].size(), 1u);
        EXPECT_EQ(bundle["cache"][0]["version"], ShippedHubVersion());
        // The first process must have ended before the second one opens the same data directory.
        torvi->Send({{"op", "quit"}});
        EXPECT_EQ(torvi->Wait(), 0);
    }
}

TEST_F(HubBundleTest, AFailedBundleIsLoggedOnceAndTheRetryOpensTheHubOnceItCanBeHad) {
    // The handler runs on a server thread while the test thread reads the count, hence the atomic.
    std::atomic<int> requests{0};
    server.http.Get("/gamescene", [&](const httplib::Request&, httplib::Response& response) {
        // Request 1 gets the 404 and request 2 the bundle, so a final count of 2 shows that the
        // program asked again only once, through the retry.
        if (++requests == 1) {
            response.status = 404;  // the first attempt finds nothing
            return;
        }
        response.set_content(PackagedHub(), "application/zip");
    });
    const std::string base = Serve();
    auto torvi =
        Run({{"content", {{"hubBundleUrl", base + "/gamescene"}, {"hubBundleHash", ShippedHubVersion()}}}});
    // The failure arrives in real time, not after a fixed number of frames: up to 60 rounds of 5
    // ms leave it at least 300 ms.
    for (int i = 0; i < 60 && torvi->Send({{"op", "hub.start"}})["failed"] != true; ++i) {
        torvi->Send({{"op", "step"}, {"frames", 1}});
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Json start = torvi->Send({{"op", "hub.start"}});
    ASSERT_EQ(start["failed"], true) << start.dump();
    // Sixty more frames in the failed state would bring out a message that is logged per frame.
    torvi->Send({{"op", "step"}, {"frames", 60}});
    start = torvi->Send({{"op", "hub.start"}});
    EXPECT_EQ(start["booted"], true);
    EXPECT_EQ(start["failuresLogged"], 1);
    EXPECT_EQ(Logged(*torvi, "the hub could not be loaded"), 1) << "once, not every frame";
    EXPECT_EQ(start["retryPanel"], true) << "no bundle, no hub view: the scene's own retry";
    EXPECT_EQ(torvi->Send({{"op", "scene"}})["scene"], "StartScene");
    EXPECT_TRUE(torvi->Send({{"op", "bundles"}})["cache"].empty());
    const std::string notice = torvi->Send({{"op", "get"},
                                            {"path", "StartScene/startview/notice"},
                                            {"component", "Text"},
                                            {"field", "text"}})["value"];
    EXPECT_NE(notice.find("Google"), std::string::npos) << notice;
    // A leftover {0} would mean that the notice was shown without its argument filled in.
    EXPECT_EQ(notice.find("{0}"), std::string::npos) << notice;

    // The receiver is the object that took the tap; comparing it with the button's path rules out
    // something lying on top.
    EXPECT_EQ(torvi->Send({{"op", "tap"}, {"path", kRetryButton}})["receiver"], kRetryButton);
    EXPECT_EQ(torvi->Send({{"op", "hub.start"}})["retryPanel"], false);
    ASSERT_TRUE(StepUntilScene(*torvi, "GameScene", 200));
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(Logged(*torvi, "the hub could not be loaded"), 1);
    // The log still holds the warning of the first sign-in, so the second attempt brings the count
    // to 2. It may come later than the hub scene, hence the extra rounds.
    for (int i = 0; i < 100 && Logged(*torvi, "the sign-in got no answer", "warning") < 2; ++i) {
        torvi->Send({{"op", "step"}, {"frames", 1}});
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Logged(*torvi, "the sign-in got no answer", "warning"), 2)
        << "the failed sign-in (no service runs here) waited on the same retry";
}

TEST_F(HubBundleTest, ABundleOfAnotherVersionOrNameOrWithoutTheHubSceneIsRefused) {
    const std::map<std::string, std::string> files{{"scenes/GameScene.json", R"({"roots":[]})"}};
    const std::string other = BundleFixture::Bundle("othername", files);
    // The version is computed for the wrong name as well, so the hash matches and only the name
    // can be refused.
    const std::string otherVersion = BundleFixture::ManifestOf("othername", files).version;
    server.http.Get("/other", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(other, "application/zip");
    });
    // Right name and matching version but no scenes/GameScene.json: this bundle gets past both
    // checks and fails when the scene is opened.
    const std::map<std::string, std::string> sceneless{{"View/Panel.json", R"({"name":"Panel"})"}};
    const std::string noScene = BundleFixture::Bundle("gamescene", sceneless);
    server.http.Get("/noscene", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(noScene, "application/zip");
    });
    const std::string base = Serve();
    struct Case {
        const char* what;
        Json content;
        const char* error;
    };
    // The first case changes only the expected hash and keeps the usual source; the other two
    // bring their own address and a hash that fits it.
    const Case cases[] = {
        {"another version", {{"hubBundleHash", "00000000000000000000000000000000"}}, "not the expected"},
        {"another name",
         {{"hubBundleUrl", base + "/other"}, {"hubBundleHash", otherVersion}},
         "is not the bundle \"gamescene\""},
        {"no hub scene",
         {{"hubBundleUrl", base + "/noscene"},
          {"hubBundleHash", BundleFixture::ManifestOf("gamescene", sceneless).version}},
         "scene \"GameScene\" could not be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto torvi = Run({{"content", c.content}});
        for (int i = 0; i < 60 && torvi->Send({{"op", "hub.start"}})["failed"] != true; ++i) {
            torvi->Send({{"op", "step"}, {"frames", 1}});
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const Json start = torvi->Send({{"op", "hub.start"}});
        ASSERT_EQ(start["failed"], true);
        EXPECT_NE(start["failure"].get<std::string>().find(c.error), std::string::npos) << start.dump();
        EXPECT_EQ(torvi->Send({{"op", "scene"}})["scene"], "StartScene");
        EXPECT_TRUE(torvi->Send({{"op", "bundle"}})["open"].empty());
        torvi->Send({{"op", "quit"}});
        EXPECT_EQ(torvi->Wait(), 0);
        // Clears the cache for the next case. It comes after Wait because the process has to be
        // done with its files.
        std::filesystem::remove_all(dir.File("data"));
    }
}

TEST_F(HubBundleTest, WithTheNetworkErrorViewAtHandTheFailureOpensItInsteadOfThePanel) {
    std::filesystem::create_directories(dir.File("content/Hub/Views"));
    ASSERT_TRUE(Engine::Files::WriteAtomically(dir.File("content/Hub/Views/NetworkErrorView.json"),
                                               R"({"name":"NetworkErrorView","rect":{"size":[600,400]}})"));
    // Written here and not through Run, which has no way to pass the extra content directory.
    EXPECT_TRUE(Engine::Files::WriteAtomically(
        dir.File("overlay.json"), Json{{"content", {{"hubBundleHash", std::string(32, '0')}}}}.dump()));
    ProgramProcess torvi({"--headless", "--drive", "--hub", "--data-dir", dir.File("data"), "--config",
                          dir.File("overlay.json"), "--content-dir", dir.File("content")});
    torvi.Send({{"op", "step"}, {"frames", 10}});
    const Json start = torvi.Send({{"op", "hub.start"}});
    EXPECT_EQ(start["failed"], true);
    // The panel and the view exclude each other: with the view's JSON in the content directory,
    // the panel has to stay hidden.
    EXPECT_EQ(start["retryPanel"], false);
    const Json views = torvi.Send({{"op", "views"}})["views"];
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views[0]["object"], "StartScene/UIRoot/NetworkErrorView") << views.dump();
    torvi.Send({{"op", "quit"}});
    EXPECT_EQ(torvi.Wait(), 0);
}

TEST_F(HubBundleTest, TheDriverLoadsAndUnloadsBundlesByAddress) {
    // The mismatched hash keeps the start from opening the hub, so the one open bundle counted
    // below is the one the command loaded.
    auto torvi = Run({{"content", {{"hubBundleHash", "00000000000000000000000000000000"}}}});
    torvi->Send({{"op", "step"}, {"frames", 5}});
    auto loaded = torvi->Send({{"op", "bundle"},
                               {"do", "load"},
                               {"url", "file://" + std::string(TORVI_BUILD_DIR) + "/data/bundles/gamescene"},
                               {"hash", ShippedHubVersion()}});
    // The reply to the load only lists it as under way; the bundle counts as open after the next
    // frame.
    EXPECT_EQ(loaded["loading"].size(), 1u);
    torvi->Send({{"op", "step"}, {"frames", 1}});
    ASSERT_EQ(torvi->Send({{"op", "bundle"}})["open"].size(), 1u);
    EXPECT_EQ(torvi->Send({{"op", "bundles"}})["cache"].size(), 1u);
    EXPECT_EQ(torvi->Send({{"op", "bundle"}, {"do", "unload"}, {"name", "gamescene"}})["open"].size(), 0u);
    EXPECT_EQ(torvi->Send({{"op", "bundle"}, {"do", "fetch"}})["ok"], false);
    torvi->Send({{"op", "quit"}});
    EXPECT_EQ(torvi->Wait(), 0);
}

}  // namespace
