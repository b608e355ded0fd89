// Online pictures against a loopback server: downloads become cached sprites; failures are logged
// and leave nothing behind.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Http.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Image.h"
#include "framework/NetSpriteManager.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using TorviGame::NetSpriteManager;

namespace {

using namespace std::chrono_literals;

// The request handlers run on the server's own threads while the test thread steps frames. Both
// sides share `picture` and `downloads`, so SetUp fills the picture before the server starts and
// TearDown stops the server before these members go away.
class NetSpriteIntegrationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const std::vector<uint8_t> pixels(3 * 2 * 4, 200);  // 3 x 2
        picture = Engine::ImageCodec::EncodePng(3, 2, 4, pixels.data());
        server.http.Get("/avatar.png", [this](const httplib::Request&, httplib::Response& res) {
            ++downloads;
            res.set_content(picture, "image/png");
        });
        server.http.Get("/missing.png", [this](const httplib::Request&, httplib::Response& res) {
            ++downloads;
            res.status = 404;
        });
        // Started once both routes are in place. The port is known only from this call, so Url()
        // gives a usable address only after SetUp.
        port = server.Start();
        ASSERT_GT(port, 0);
    }
    void TearDown() override {
        // The client side ends first, so no request is still waiting on a server that has stopped.
        // The manager is reset while the base fixture is still up.
        Engine::Http::Shutdown();
        server.Stop();
        NetSpriteManager::Reset();
        EngineFixture::TearDown();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Runs frames until `done` holds; the wall-clock bound only turns a hang into a failure.
    bool StepUntil(const std::function<bool()>& done) {
        // `done` is tested before the first frame, so a condition that already holds costs no
        // step. The short sleep in each round leaves the server threads time to answer.
        auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            Step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    LoopbackServer server;
    int port = 0;
    std::string picture;
    // Atomic because handlers raise it on server threads and the tests read it on theirs.
    std::atomic<int> downloads{0};
};

}  // namespace

TEST_F(NetSpriteIntegrationTest, SecondRequestIsAnsweredFromTheCacheWithoutADownload) {
    NetSpriteManager* pictures = NetSpriteManager::Instance();
    auto* kept = Engine::SceneObject::Create("kept", nullptr, Engine::TransformKind::Rect)
                     ->AddComponent<Engine::Image>();
    auto* gone = Engine::SceneObject::Create("gone", nullptr, Engine::TransformKind::Rect)
                     ->AddComponent<Engine::Image>();
    std::shared_ptr<Engine::Sprite> first;
    // Three requests go out before any frame runs, so none finds a cached sprite and each reaches
    // the server.
    pictures->GetOnlineSprite(Url("/avatar.png"), [&](std::shared_ptr<Engine::Sprite> s) { first = s; });
    pictures->AddSpriteToImage(Url("/avatar.png"), kept);
    pictures->AddSpriteToImage(Url("/avatar.png"), gone);
    Engine::SceneObject::Destroy(gone->GetSceneObject());  // must not be touched when its picture arrives
    // The request for the destroyed image has no result to wait for. Only InFlight() tells that it
    // has finished too, so without it the count of 3 could be read too early.
    ASSERT_TRUE(StepUntil([&] { return first && kept->sprite && Engine::Http::InFlight() == 0; }));

    EXPECT_EQ(first->NativeSize(), glm::vec2(3, 2));
    EXPECT_EQ(first->pivot, glm::vec2(0, 0));
    EXPECT_EQ(downloads, 3) << "uncached requests each download";
    // Three downloads of one address leave a single entry, keyed by the full URL.
    EXPECT_EQ(pictures->netSpriteDictionary.count(Url("/avatar.png")), 1u);

    std::shared_ptr<Engine::Sprite> second;
    pictures->GetOnlineSprite(Url("/avatar.png"), [&](std::shared_ptr<Engine::Sprite> s) { second = s; });
    // No frame has run since the request, so the callback must have been called inside
    // GetOnlineSprite.
    EXPECT_EQ(second, pictures->netSpriteDictionary.at(Url("/avatar.png"))) << "answered at once";
    auto* late = Engine::SceneObject::Create("late", nullptr, Engine::TransformKind::Rect)
                     ->AddComponent<Engine::Image>();
    pictures->AddSpriteToImage(Url("/avatar.png"), late);
    EXPECT_EQ(late->sprite, second);
    Step(3);
    EXPECT_EQ(downloads, 3);
}

TEST_F(NetSpriteIntegrationTest, FailedDownloadLogsAndNeverCallsBack) {
    NetSpriteManager* pictures = NetSpriteManager::Instance();
    bool called = false;
    pictures->GetOnlineSprite(Url("/missing.png"), [&](std::shared_ptr<Engine::Sprite>) { called = true; });
    // The callback never runs on failure, which leaves the log line as the signal to wait for.
    ASSERT_TRUE(StepUntil([] { return Engine::Log::Count("HTTP status 404") > 0; }));
    Step(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(pictures->netSpriteDictionary.count(Url("/missing.png")), 0u);

    pictures->GetOnlineSprite(Url("/missing.png"), [&](std::shared_ptr<Engine::Sprite>) { called = true; });
    // The first failure already counts as one, so more than one means the second request has
    // failed as well.
    ASSERT_TRUE(StepUntil([] { return Engine::Log::Count("HTTP status 404") > 1; }));
    EXPECT_EQ(downloads, 2) << "nothing was cached, so the next request tries again";
    EXPECT_FALSE(called);
}
