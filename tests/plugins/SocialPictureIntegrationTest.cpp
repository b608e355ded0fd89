// The profile picture of a social login, fetched over HTTP from a loopback server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/sdk/SocialLogin.h"
#include "framework/NetSpriteManager.h"
#include "plugins/FacebookManager.h"
#include "plugins/PluginFixture.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;

// Serves a small PNG from a loopback server and follows a social login until that picture has
// become the profile sprite. The test puts the picture's address in the settings, logs in, answers
// the login with success and steps the game until the download is in. The sprite manager is reset
// before and after, so that no picture is carried from one test to another.
class SocialPictureIntegrationTest : public PluginFixture {
protected:
    void SetUp() override {
        PluginFixture::SetUp();
        TorviGame::NetSpriteManager::Reset();
        // Four by four pixels of four channels make 64 bytes.
        const std::vector<uint8_t> pixels(4 * 4 * 4, 180);
        picture = Engine::ImageCodec::EncodePng(4, 4, 4, pixels.data());
        server.http.Get("/img/avatar_42.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(picture, "image/png");
        });
        port = server.Start();
        ASSERT_GT(port, 0);
    }
    void TearDown() override {
        // The HTTP side goes down before the server it talks to.
        Engine::Http::Shutdown();
        server.Stop();
        TorviGame::NetSpriteManager::Reset();
        PluginFixture::TearDown();
    }
    LoopbackServer server;
    std::string picture;
    int port = 0;
};

TEST_F(SocialPictureIntegrationTest, ALoginDownloadsTheProfilePicture) {
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/img/avatar_42.png";
    // The setting takes JSON text, so the address needs its own quotes.
    Engine::Settings::SetJson("sdk.social.profile.pictureUrl", "\"" + url + "\"");
    FacebookManager* login = FacebookManager::Instance();
    login->Login(nullptr);
    Step(2);
    ASSERT_TRUE(FindHostComponent<Engine::SocialLogin>()->Answer(true));
    // The download runs in real time while the game moves by steps, so the loop does both, for ten
    // seconds at most.
    auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!login->ProfileSprite() && std::chrono::steady_clock::now() < giveUp) {
        Step(1);
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(login->ProfileSprite()) << "the picture did not arrive";
    EXPECT_EQ(login->ProfileSprite()->NativeSize(), glm::vec2(4, 4));
    EXPECT_EQ(login->ProfilePicUrl(), url);
    EXPECT_EQ(Player().Avatar(), url);
    EXPECT_EQ(Player().FacebookName(), "Ann");
}

}  // namespace
