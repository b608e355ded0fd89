// The player's record through the real game service and back (skipped when the build has no service):
// the settings view's update button signs in and uploads a record whose names hold quotes and a
// backslash; a new install on the same device signs in to that player and, the service's record being
// the newer, takes it over exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "support/GameServiceFixture.h"
#include "support/ProgramProcess.h"
#include "support/ServiceSettle.h"

namespace {

using Json = ProgramProcess::Json;

constexpr const char* kName = "O'Neil \"Q\" \\ x";
constexpr const char* kAvatar = "http://127.0.0.1/img/it's.png";

class ProtocolRoundTripTest : public GameServiceFixture {
protected:
    // A game in `install` (its data folder) on the one test device, with `profile` as its saved record.
    std::vector<std::string> Install(const std::string& install, const Json& profile) {
        std::string config = dir.File(install + ".json");
        Json settings = {
            {"sdk", {{"deviceId", "protocol-phone"}}},
            {"service", {{"baseUrl", "http://127.0.0.1:" + std::to_string(port)}, {"timeoutSeconds", 2}}}};
        EXPECT_TRUE(Engine::Files::WriteAtomically(config, settings.dump()));
        std::string data = dir.File(install);
        EXPECT_TRUE(Engine::Files::CreateDirectories(data + "/json"));
        if (!profile.is_null()) {
            EXPECT_TRUE(Engine::Files::WriteAtomically(data + "/json/Profile_1", profile.dump()));
        }
        return {"--headless", "--drive", "--seed", "7", "--data-dir", data, "--config", config};
    }

    static void Tap(ProgramProcess& game, const std::string& path) {
        Json tapped = game.Send({{"op", "tap"}, {"path", path}});
        EXPECT_EQ(tapped["receiver"], path) << tapped.dump();
        game.Send({{"op", "step"}, {"frames", 30}});
    }

    // The home screen up, then the settings view's update button pressed; every answer awaited.
    static Json SignInFromSettings(ProgramProcess& game) {
        game.Send({{"op", "step"}, {"frames", 120}});
        Tap(game, "Canvas/HomeView/bottom/Settings");
        Tap(game, "ViewManager/UIRoot/SettingView/Servers");
        Json state = SettleService(game);
        game.Send({{"op", "step"}, {"frames", 2}});
        return state;
    }

    static bool Shows(ProgramProcess& game, const std::string& path, const std::string& text) {
        Json shown = game.Send({{"op", "texts"}, {"path", path}});
        for (const Json& label : shown["texts"])
            if (label["text"] == text) return true;
        return false;
    }
};

TEST_F(ProtocolRoundTripTest, AQuotedRecordUploadedFromTheSettingsViewComesBackWholeToANewInstall) {
    Json saved = {{"id", 1},       {"version", 40},         {"coin", 4321},     {"dollar", 1.5},
                  {"adsCount", 7}, {"facebookName", kName}, {"avatar", kAvatar}};
    std::string userId;
    int uploadedVersion = 0;
    {
        ProgramProcess first(Install("first", saved));
        Json state = SignInFromSettings(first);
        EXPECT_EQ(state["signedIn"], true);
        EXPECT_EQ(state["lastCode"], "0000") << "the upload was refused";
        Json uploaded = first.Send({{"op", "profile"}})["profile"];
        userId = uploaded["userId"];
        uploadedVersion = uploaded["version"];
        ASSERT_FALSE(userId.empty());
        ASSERT_GT(uploadedVersion, 40);
        EXPECT_TRUE(Shows(first, "ViewManager/UIRoot/SettingView", userId))
            << "the view shows the player's id";
        first.Send({{"op", "quit"}});
        EXPECT_EQ(first.Wait(), 0);
    }

    ProgramProcess fresh(Install("fresh", nullptr));
    fresh.Send({{"op", "step"}, {"frames", 3}});
    fresh.Send({{"op", "service"}, {"do", "signIn"}});
    Json state = SettleService(fresh);
    EXPECT_EQ(state["signedIn"], true);
    Json profile = fresh.Send({{"op", "profile"}})["profile"];
    EXPECT_EQ(profile["userId"], userId);
    EXPECT_EQ(profile["facebookName"], kName);
    EXPECT_EQ(profile["avatar"], kAvatar);
    EXPECT_EQ(profile["coin"], 4321);
    EXPECT_FLOAT_EQ(profile["dollar"].get<float>(), 1.5f);
    EXPECT_EQ(profile["adsCount"], 7);
    // The restore sets the uploaded version, then saves once for each of the 15 properties after it.
    EXPECT_EQ(profile["version"], uploadedVersion + 15);
    fresh.Send({{"op", "quit"}});
    EXPECT_EQ(fresh.Wait(), 0);
}

}  // namespace
