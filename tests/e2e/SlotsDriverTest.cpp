// The driver's slots command against a slot machine served over loopback HTTP: download, cache, place.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/assets/BundleFixture.h"
#include "engine/io/Files.h"
#include "support/LoopbackServer.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

namespace {
using Json = ProgramProcess::Json;

// Serves one bundle from a loopback server that counts its requests, and has the game download it
// and then place it in the scene. The overlay config gives the game the address and the hash, and
// the bundle must count as cached before it is placed. The final request count then shows that
// placing used the cached copy.
TEST(SlotsDriverTest, AMachineIsDownloadedOnceCachedAndPlaced) {
    const std::map<std::string, std::string> files{
        {"Slots.json", R"({"name":"Slots","children":[{"name":"reels"}]})"}};
    const std::string bundle = BundleFixture::Bundle("fruit", files);
    // The server answers on its own thread while the test reads the count, so the counter is
    // atomic.
    std::atomic<int> requests{0};
    LoopbackServer server;
    server.http.Get("/fruit", [&](const httplib::Request&, httplib::Response& response) {
        ++requests;
        response.set_content(bundle, "application/zip");
    });
    ASSERT_GT(server.Start(), 0);

    TempDir dir;
    // The hash comes from the same files map as the served bundle; change one without the other
    // and the two no longer agree.
    const Json overlay = {{"content",
                           {{"slots",
                             {{"fruit",
                               {{"url", server.Url("/fruit")},
                                {"hash", BundleFixture::ManifestOf("fruit", files).version}}}}}}}};
    ASSERT_TRUE(Engine::Files::WriteAtomically(dir.File("overlay.json"), overlay.dump()));
    {
        ProgramProcess torvi(
            {"--headless", "--drive", "--data-dir", dir.File("data"), "--config", dir.File("overlay.json")});
        torvi.Send({{"op", "step"}, {"frames", 30}});
        EXPECT_EQ(torvi.Send({{"op", "slots"}, {"id", "fruit"}})["cached"], false);
        torvi.Send({{"op", "slots"}, {"id", "fruit"}, {"do", "download"}});
        Json state;
        // The sleep gives the transfer real time between frames. The loop ends on the first
        // finish, good or bad, so a failed download shows up in the ok check at once.
        for (int i = 0; i < 500; ++i) {
            state = torvi.Send({{"op", "slots"}, {"id", "fruit"}});
            if (!state["finishes"].empty()) break;
            torvi.Send({{"op", "step"}, {"frames", 1}});
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(state["finishes"].size(), 1u) << state.dump();
        EXPECT_EQ(state["finishes"][0]["ok"], true);
        EXPECT_EQ(state["cached"], true);

        torvi.Send({{"op", "slots"}, {"id", "fruit"}, {"do", "place"}});
        torvi.Send({{"op", "step"}, {"frames", 3}});
        state = torvi.Send({{"op", "slots"}});
        EXPECT_EQ(state["finishes"].size(), 2u);
        EXPECT_EQ(state["placed"], "Slots");
        EXPECT_EQ(torvi.Send({{"op", "find"}, {"path", "Slots/reels"}})["exists"], true);
        EXPECT_EQ(requests, 1) << "placing a cached machine fetches nothing";
        torvi.Send({{"op", "quit"}});
        EXPECT_EQ(torvi.Wait(), 0);
    }
}

}  // namespace
