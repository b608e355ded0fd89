// The slot-machine loader over loopback HTTP: a download reports its progress and finishes once, a
// cached machine is not fetched again, a placed machine sits at the origin of the scene, every
// failure is reported to the host, and the synchronous load keeps the HTTP client going within its bound.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/assets/BundleFixture.h"
#include "engine/assets/BundleLoader.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "slots/SlotMachineLoader.h"
#include "support/BundleReplies.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace {
using namespace Engine;
using Slots::SlotMachineLoader;

// The position and scale here are far from the defaults, so the placement test can tell a machine
// moved to the origin at scale 1 from one left as its template says.
const std::map<std::string, std::string> kMachineFiles{
    {"Slots.json", R"({"name":"Slots","transform":{"position":[3,4,5],"scale":[2,2,2]},)"
                   R"("children":[{"name":"reels"}]})"},
    {"sprites/reels.json", "{}"}};
// A bundle without a Slots.json: it can be downloaded, but the search for the template in it
// fails.
const std::map<std::string, std::string> kNoMachineFiles{{"Other.json", R"({"name":"Other"})"}};

struct Finish {
    std::string id;
    bool ok;
    std::string error;
};

// The callbacks only append to progress and finishes, which are never cleared within a test, so
// counts and indexes run over the whole test.
class SlotMachineLoaderIntegrationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Http::Install(runtime->GetWorld());
        loader = &runtime->GetWorld().Add<BundleLoader>(SystemPhase::Input);
        served["fruit"] = BundleFixture::Bundle("fruit", kMachineFiles);
        served["empty"] = BundleFixture::Bundle("empty", kNoMachineFiles);
        // Pieces of 128 bytes with 3 ms before each stretch a download over several frames: 1280
        // bytes take 10 pieces and at least 30 ms. served and hits go in by reference, so the
        // server must stop before they are destroyed.
        ServeBundlesByName(server.http, "/slots/", served, hits, 128, std::chrono::milliseconds(3));
        // Answers after 600 ms, three times the 0.2 s bound the synchronous test gives it.
        server.http.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            response.set_content("late", "application/zip");
        });
        // The port is chosen here, so the URLs in the settings can only be built after this, while
        // the routes had to be added before it.
        port = server.Start();
        const std::string base = server.Url("");
        // The two served bundles carry the version worked out from their own files. gone is listed
        // here but not in served, so the server answers 404; an id such as cherry, in neither,
        // fails at the settings.
        Json slots = {
            {"fruit", {{"url", base + "/slots/fruit"}, {"hash", Version("fruit", kMachineFiles)}}},
            {"empty", {{"url", base + "/slots/empty"}, {"hash", Version("empty", kNoMachineFiles)}}},
            {"gone", {{"url", base + "/slots/gone"}, {"hash", std::string(32, 'a')}}},
            {"slow", {{"url", base + "/slow"}, {"hash", std::string(32, 'b')}}},
        };
        ASSERT_TRUE(Settings::LoadText(Json{{"content", {{"slots", slots}}}}.dump()));
        slots_ = SceneObject::Create("host")->AddComponent<SlotMachineLoader>();
        slots_->progressCallback = [this](const std::string& id, float p) { progress.push_back({id, p}); };
        slots_->finishCallback = [this](const std::string& id, const Result<>& outcome) {
            finishes.push_back({id, outcome.ok, outcome.ok ? "" : outcome.error});
        };
    }
    void TearDown() override {
        // The client goes first, since a connection it keeps alive would hold up server.Stop().
        // The settings are not part of the runtime, so they are emptied for the next test.
        Http::Shutdown();
        server.Stop();
        ASSERT_TRUE(Settings::LoadText("{}"));
        EngineFixture::TearDown();
    }
    static std::string Version(const std::string& name, const std::map<std::string, std::string>& files) {
        return BundleFixture::ManifestOf(name, files).version;
    }
    // Frames in real time until `count` finishes came (downloads take real time).
    void StepUntilFinishes(size_t count) {
        // count is the total since the test began, not the number of new finishes. The loop gives
        // up after 5000 frames, at least 5 seconds, and the check below then fails instead of the
        // test hanging.
        for (int i = 0; i < 5000 && finishes.size() < count; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Step(3);  // a second finish would come now
        ASSERT_EQ(finishes.size(), count);
    }

    BundleLoader* loader = nullptr;
    SlotMachineLoader* slots_ = nullptr;
    LoopbackServer server;
    int port = 0;
    std::map<std::string, std::string> served;
    // Atomic because the server's threads raise it while the test thread reads it.
    std::atomic<int> hits{0};
    std::vector<std::pair<std::string, float>> progress;
    std::vector<Finish> finishes;
};

}  // namespace

TEST_F(SlotMachineLoaderIntegrationTest, ADownloadReportsItsProgressFinishesOnceAndIsNotFetchedAgain) {
    EXPECT_FALSE(slots_->IsSlotsMachineDownload("fruit"));
    slots_->StartDownloadGame("fruit");
    StepUntilFinishes(1);
    EXPECT_EQ(finishes[0].id, "fruit");
    EXPECT_TRUE(finishes[0].ok) << finishes[0].error;
    ASSERT_GE(progress.size(), 2u) << "progress comes each frame of the download";
    for (size_t i = 0; i < progress.size(); ++i) {
        EXPECT_EQ(progress[i].first, "fruit");
        EXPECT_GE(progress[i].second, 0.0f);
        EXPECT_LE(progress[i].second, 1.0f);
        if (i > 0) {
            EXPECT_GE(progress[i].second, progress[i - 1].second);
        }
    }
    EXPECT_TRUE(slots_->IsSlotsMachineDownload("fruit"));
    EXPECT_EQ(hits, 1);

    // The second request must still finish, though nothing is downloaded: the total of finishes
    // goes to 2 while hits stays at 1.
    slots_->StartDownloadGame("fruit");
    StepUntilFinishes(2);
    EXPECT_TRUE(finishes[1].ok);
    EXPECT_EQ(hits, 1) << "a cached machine is not fetched again";
    EXPECT_EQ(*slots_->GetSlotsMachineURI("fruit"),
              "http://127.0.0.1:" + std::to_string(port) + "/slots/fruit");
}

TEST_F(SlotMachineLoaderIntegrationTest, APlacedMachineSitsAtTheOriginOfTheScene) {
    slots_->LoadSlotsMachineToScene("fruit");
    StepUntilFinishes(1);
    ASSERT_TRUE(finishes[0].ok) << finishes[0].error;
    SceneObject* placed = slots_->Placed();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Name(), "Slots");
    EXPECT_EQ(placed->Parent(), nullptr) << "a root of the scene";
    EXPECT_EQ(placed->GetTransform()->LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(placed->GetTransform()->LocalScale(), glm::vec3(1.0f));
    EXPECT_NE(placed->GetTransform()->Find("reels"), nullptr);
}

TEST_F(SlotMachineLoaderIntegrationTest, EveryFailureIsReportedToTheHostOnceAndNothingIsCached) {
    struct Case {
        const char* id;
        const char* error;
        bool place;
    };
    // The cases get further one by one: bad ids are refused as names, cherry has no settings
    // entry, gone gets a 404, and empty arrives but holds no Slots template, so that case asks for
    // placing.
    const Case cases[] = {
        {"", "no slot machine id", false},
        {"../fruit", "is not a plain name", false},
        {"fruit.url", "is not a plain name", false},
        {"cherry", "content.slots.cherry", false},
        {"gone", "404", false},
        {"empty", "has no template \"Slots\"", true},
    };
    size_t expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.place)
            slots_->LoadSlotsMachineToScene(c.id);
        else
            slots_->StartDownloadGame(c.id);
        StepUntilFinishes(++expected);
        EXPECT_EQ(finishes.back().id, c.id);
        EXPECT_FALSE(finishes.back().ok);
        EXPECT_NE(finishes.back().error.find(c.error), std::string::npos) << finishes.back().error;
    }
    EXPECT_EQ(slots_->Placed(), nullptr);
    // The empty bundle itself downloaded well, so it may be in the cache; any other name there
    // would come from a failed case.
    for (const CachedBundle& cached : loader->Cache().List()) EXPECT_EQ(cached.name, "empty");
}

TEST_F(SlotMachineLoaderIntegrationTest, TheSynchronousLoadPollsTheDownloadWithinItsBound) {
    // No frame is stepped in this test, so the load has to poll the HTTP client itself until the
    // bundle is there.
    auto machine = slots_->LoadSlotsMachineToSceneSync("fruit");
    ASSERT_TRUE(machine) << machine.error;
    EXPECT_EQ((*machine)->Name(), "Slots");
    EXPECT_EQ(slots_->Placed(), nullptr) << "the template is not placed";
    EXPECT_TRUE(slots_->IsSlotsMachineDownload("fruit"));

    auto late = slots_->LoadSlotsMachineToSceneSync("slow", 0.2f);
    EXPECT_FALSE(late);
    EXPECT_NE(late.error.find("did not arrive within"), std::string::npos) << late.error;
    EXPECT_FALSE(slots_->LoadSlotsMachineToSceneSync("empty"));
    EXPECT_FALSE(slots_->LoadSlotsMachineToSceneSync("../etc"));
}
