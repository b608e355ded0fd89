// The bundle loader end to end: bundles from files and from a loopback HTTP server into the cache,
// opened into the resource and scene lookups, and everything that must leave the cache untouched.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/assets/BundleFixture.h"
#include "engine/assets/BundleLoader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "engine/routine/Routine.h"
#include "support/BundleReplies.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace {
using namespace Engine;
namespace fs = std::filesystem;

// One scene and one resource. The panel text goes into the entry hashes, so a different text gives
// the bundle a different version; it need not be valid JSON.
std::map<std::string, std::string> HubFiles(const std::string& panelText) {
    return {{"scenes/Hub.json", R"({"roots":[{"name":"HubRoot"}]})"}, {"View/Panel.json", panelText}};
}

// Runs a real loader in the engine's world against files and a local server. Loads advance only
// while frames run or Complete blocks, so tests start a load, step, and then look at the outcome,
// the cache folder and the counters. The server's routes are set up before it starts.
class BundleLoaderIntegrationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Http::Install(runtime->GetWorld());  // polled before the loader looks at its downloads
        loader = &runtime->GetWorld().Add<BundleLoader>(SystemPhase::Input);
        // Small pieces with pauses, so a download spans several frames.
        ServeBundlesByName(server.http, "/bundles/", served, hits, 16384, std::chrono::milliseconds(2));
        server.http.Get(
            "/cut", [](const httplib::Request&, httplib::Response& response) { ReplyCutHalfway(response); });
        // Replies after 1.5 seconds, longer than the 0.3 and 0.2 second limits the tests set, so a
        // load that ends earlier was ended by its limit.
        server.http.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            response.set_content("late", "application/zip");
        });
        port = server.Start();
    }
    void TearDown() override {
        StopServer();
        EngineFixture::TearDown();
    }
    // May be called twice: a test can stop the server halfway to prove that no network is needed,
    // and TearDown then finds nothing left to do.
    void StopServer() {
        if (!server.IsRunning()) return;
        Http::Shutdown();  // closes the kept-alive connections the server would wait for
        server.Stop();
    }
    std::string Url(const std::string& path) const { return server.Url(path); }
    // A bundle written to a file, addressed with file://.
    BundleAddress FileBundle(const std::string& name, const std::map<std::string, std::string>& files) {
        // The counter keeps two versions of one bundle in separate files; without it the second
        // would overwrite the first before it was loaded.
        std::string file = temp.File("source-" + name + "-" + std::to_string(++written));
        EXPECT_TRUE(Files::WriteAtomically(file, BundleFixture::Bundle(name, files)));
        return {"file://" + file, BundleFixture::ManifestOf(name, files).version};
    }
    // The name is both the key in the served map and the last part of the address. Serving the
    // same name again replaces the earlier bytes.
    BundleAddress ServedBundle(const std::string& name, const std::map<std::string, std::string>& files) {
        served[name] = BundleFixture::Bundle(name, files);
        return {Url("/bundles/" + name), BundleFixture::ManifestOf(name, files).version};
    }
    // Frames until the load is done, in real time since downloads are; the bound turns a hang into a failure.
    void StepUntilDone(const BundleLoad& load) {
        // At least 1 ms per frame makes the bound five seconds or more. A load with the default
        // ten-second timeout can therefore fail here first if it hangs.
        for (int i = 0; i < 5000 && !load.IsDone(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(load.IsDone());
    }
    // Finishes are added up over calls, so a test that counts them per load has to reset the
    // counter. Attaching the callback after Load misses nothing, because the finish is delivered
    // by a later frame.
    std::shared_ptr<BundleLoad> LoadAndWait(BundleAddress address, float timeout = 10.0f) {
        auto load = loader->Load(std::move(address), timeout);
        load->OnFinish([this](const Result<>&) { ++finishes; });
        StepUntilDone(*load);
        return load;
    }
    // Every file in the cache folder (the unpacked bundles aside).
    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> names;
        // With an error code, a cache folder that does not exist yet gives an empty list instead
        // of an exception.
        std::error_code error;
        for (const auto& item : fs::directory_iterator(loader->Cache().Folder(), error))
            if (item.is_regular_file()) names.push_back(item.path().filename().string());
        return names;
    }

    // Created in SetUp by adding it to the world, which keeps it; the fixture holds only a pointer
    // and must not delete it.
    BundleLoader* loader = nullptr;
    LoopbackServer server;
    int port = 0;
    std::map<std::string, std::string> served;
    // Atomic because requests are handled on the server's threads while the test reads the count
    // on its own.
    std::atomic<int> hits{0};
    int finishes = 0;
    int written = 0;
};

TEST_F(BundleLoaderIntegrationTest, AFileBundleOpensIntoResourcesAndScenesUntilUnloaded) {
    WriteData("View/Panel.json", R"({"from":"data"})");
    // Reading the data file first puts its text in the resource cache. Opening the bundle must
    // then override a cached copy, and unloading must bring the data file's text back.
    EXPECT_EQ(TextAsset::LoadResource("View/Panel")->Text(), R"({"from":"data"})")
        << "cached before the bundle";
    auto load = loader->Load(FileBundle("gamescene", HubFiles(R"({"from":"bundle"})")));
    load->OnFinish([this](const Result<>&) { ++finishes; });
    EXPECT_EQ(finishes, 0) << "the finish comes from a frame, never from inside Load";
    StepUntilDone(*load);
    ASSERT_TRUE(load->Outcome()) << load->Outcome().error;
    EXPECT_FALSE(load->FromCache());
    EXPECT_TRUE(loader->IsCached(load->Address().version));
    EXPECT_EQ(TextAsset::LoadResource("View/Panel")->Text(), R"({"from":"bundle"})");

    Scenes::Load("Hub");
    Step();
    EXPECT_EQ(Scenes::ActiveName(), "Hub");
    EXPECT_NE(Scenes::Active()->FindRoot("HubRoot"), nullptr);

    // The extra frames give a second, wrong finish the chance to arrive before the count is
    // checked.
    Step(3);
    EXPECT_EQ(finishes, 1);
    loader->Unload("gamescene");
    EXPECT_EQ(loader->FindOpen("gamescene"), nullptr);
    EXPECT_EQ(TextAsset::LoadResource("View/Panel")->Text(), R"({"from":"data"})");
    Scenes::Load("Hub");
    Step();
    EXPECT_EQ(Scenes::Active()->FindRoot("HubRoot"), nullptr) << "an unloaded bundle's scene is gone";
}

TEST_F(BundleLoaderIntegrationTest, ADownloadShowsRisingProgressAndLaterLoadsUseTheCacheWithoutNetwork) {
    // Entries are stored uncompressed, so the body exceeds 400000 bytes and takes at least 25
    // pieces of 16384. That spreads it over enough frames to see progress between 0 and 1.
    auto files = HubFiles(std::string(400000, 'p'));
    BundleAddress address = ServedBundle("gamescene", files);
    std::vector<float> progress;
    auto load = loader->Load(address, 10.0f);
    load->OnProgress([&](float p) { progress.push_back(p); });
    load->OnFinish([this](const Result<>&) { ++finishes; });
    StepUntilDone(*load);
    ASSERT_TRUE(load->Outcome()) << load->Outcome().error;
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0 && p < 1; }))
        << "progress is reported while the bytes come in";
    // Exactly one file, named after the version, may remain; a leftover partial download would
    // make the list longer.
    EXPECT_EQ(CacheFiles(), std::vector<std::string>{address.version + ".bundle"});

    // With the server down, a load that still went to the network would fail, so both visits can
    // succeed only from the cache.
    StopServer();
    for (int visit = 0; visit < 2; ++visit) {
        auto again = LoadAndWait(address);
        ASSERT_TRUE(again->Outcome()) << again->Outcome().error;
        EXPECT_TRUE(again->FromCache());
    }
    EXPECT_EQ(hits, 1);
}

TEST_F(BundleLoaderIntegrationTest, ADamagedCacheEntryIsLoggedRemovedAndFetchedAgain) {
    BundleAddress address = ServedBundle("gamescene", HubFiles("{}"));
    ASSERT_TRUE(LoadAndWait(address)->Outcome());
    std::string cached = Files::Join(loader->Cache().Folder(), address.version + ".bundle");
    // Seven bytes that are no zip replace the cached bundle under its right name, so only a check
    // of the content can notice the damage.
    ASSERT_TRUE(Files::WriteAtomically(cached, "damaged"));

    auto load = LoadAndWait(address);
    ASSERT_TRUE(load->Outcome()) << load->Outcome().error;
    EXPECT_FALSE(load->FromCache());
    // One request for the first load and one for the replacement; a count of 1 would mean the
    // damaged copy had been accepted.
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(Log::Count("is damaged"), 1);
    EXPECT_TRUE(ContentBundle::FromFile(cached, address.version)) << "the fresh copy replaced it";
}

TEST_F(BundleLoaderIntegrationTest, ANewVersionPrunesTheOldOnesOfTheSameBundleOnly) {
    BundleAddress old = FileBundle("gamescene", HubFiles(R"({"v":1})"));
    // A version is computed from the entries alone, not from the bundle's name. This bundle needs
    // a panel text of its own, or it would share a version with a gamescene bundle and the pruning
    // check would mean nothing.
    BundleAddress other = FileBundle("slots", HubFiles(R"({"slot":1})"));
    BundleAddress fresh = FileBundle("gamescene", HubFiles(R"({"v":2})"));
    // The order matters: the older gamescene and the slots bundle must both be in the cache before
    // the newer gamescene arrives and prunes.
    for (const BundleAddress& address : {old, other, fresh}) ASSERT_TRUE(LoadAndWait(address)->Outcome());
    EXPECT_FALSE(loader->IsCached(old.version));
    EXPECT_TRUE(loader->IsCached(other.version));
    EXPECT_TRUE(loader->IsCached(fresh.version));
    ASSERT_NE(loader->FindOpen("gamescene"), nullptr);
    EXPECT_EQ(loader->FindOpen("gamescene")->version, fresh.version);
    // Two and not three, because the newer gamescene takes the place of the open one instead of
    // joining it.
    EXPECT_EQ(loader->Opened().size(), 2u);
}

TEST_F(BundleLoaderIntegrationTest, FailedLoadsFinishOnceAndLeaveNothingInTheCache) {
    auto files = HubFiles("{}");
    std::string version = BundleFixture::ManifestOf("gamescene", files).version;
    // The manifest and version stay correct, so the entry added to the zip afterwards is the only
    // thing wrong with this bundle.
    auto items = BundleFixture::ItemsOf(BundleFixture::ManifestOf("gamescene", files), files);
    items.push_back({"../escape.json", "{}"});
    served["dotdot"] = BundleFixture::Zip(items);
    // Sent as an ordinary successful reply, so the loader has to judge the content and cannot rely
    // on the status.
    served["notzip"] = "<html>an error page</html>";
    served["gamescene"] = BundleFixture::Bundle("gamescene", files);
    struct Case {
        const char* what;
        BundleAddress address;
    };
    // Each case spoils one thing and leaves the rest plausible. The 32 letters have the form of a
    // version but match no bundle, while "../../x" would lead out of the cache folder if it were
    // joined into a file name.
    const Case cases[] = {
        {"404", {Url("/bundles/missing"), version}},
        {"cut body", {Url("/cut"), version}},
        {"not a zip", {Url("/bundles/notzip"), version}},
        {"dot-dot entry", {Url("/bundles/dotdot"), version}},
        {"other version than asked", {Url("/bundles/gamescene"), std::string(32, 'e')}},
        {"version that is no hash", {Url("/bundles/gamescene"), "../../x"}},
        {"unsupported scheme", {"ftp://127.0.0.1/bundles/gamescene", version}},
        {"jar address", {"jar:file:///data/app.apk!/assets/gamescene", version}},
        {"missing file", {"file:///no/such/bundle", version}},
        {"relative file", {"file://bundles/gamescene", version}},
    };
    for (const Case& c : cases) {
        // LoadAndWait keeps adding to this counter, so it starts from zero for each case.
        finishes = 0;
        auto load = LoadAndWait(c.address);
        EXPECT_FALSE(load->Outcome()) << c.what;
        Step(3);
        EXPECT_EQ(finishes, 1) << c.what;
        EXPECT_TRUE(CacheFiles().empty()) << c.what;
        EXPECT_TRUE(loader->Opened().empty()) << c.what;
    }
    // These are the two places the entry could reach: one level above the bundles folder, or the
    // bundles folder itself if unpacking starts in a subfolder of it.
    EXPECT_FALSE(fs::exists(temp.File("persistent/escape.json")));
    EXPECT_FALSE(fs::exists(temp.File("persistent/bundles/escape.json")));
}

TEST_F(BundleLoaderIntegrationTest, ADownloadThatTakesTooLongTimesOut) {
    auto started = std::chrono::steady_clock::now();
    auto load = LoadAndWait({Url("/slow"), std::string(32, 'a')}, 0.3f);
    EXPECT_FALSE(load->Outcome());
    // The reply comes only after 1500 ms, so ending within 1400 shows that the 0.3 second limit
    // stopped the load and not the late answer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1400));
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(CacheFiles().empty());
}

// An empty component, needed because a routine is started on one.
struct Host : Component {};

// The shared pointer is taken by value, so the suspended routine keeps the load alive after the
// caller's temporary is gone. The string is only referenced and must outlive the routine.
Routine AwaitBundle(std::shared_ptr<BundleLoad> load, std::string& seen) {
    co_await *load;
    seen = load->Outcome() ? "opened" : load->Outcome().error;
}

TEST_F(BundleLoaderIntegrationTest, ARoutineAwaitsALoad) {
    auto* host = SceneObject::Create("host")->AddComponent<Host>();
    std::string seen;
    host->StartRoutine(AwaitBundle(loader->Load(FileBundle("gamescene", HubFiles("{}"))), seen));
    // Still empty, as the routine cannot get past its co_await before a frame has finished the
    // load.
    EXPECT_EQ(seen, "");
    Step(2);
    EXPECT_EQ(seen, "opened");
}

// No Step is called around Complete, so the call itself has to drive the download until it is done
// or its own time limit runs out.
TEST_F(BundleLoaderIntegrationTest, ABlockingLoadPumpsTheClientAndIsBounded) {
    BundleAddress address = ServedBundle("slots", HubFiles(std::string(100000, 's')));
    auto load = loader->Load(address, 10.0f);
    ASSERT_TRUE(loader->Complete(*load, 10.0f)) << load->Outcome().error;
    EXPECT_TRUE(loader->IsCached(address.version));
    EXPECT_TRUE(loader->Running().empty());

    // The load's own timeout is a generous ten seconds, which leaves the 0.2 seconds given to
    // Complete as the limit under test.
    auto slow = loader->Load({Url("/slow"), std::string(32, 'b')}, 10.0f);
    slow->OnFinish([this](const Result<>&) { ++finishes; });
    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(loader->Complete(*slow, 0.2f));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1000));
    Step(2);
    // The load that was given up still reports its finish, once, and well before the server would
    // have answered.
    EXPECT_EQ(finishes, 1);
}

}  // namespace
