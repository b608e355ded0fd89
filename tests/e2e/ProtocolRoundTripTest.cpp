// The player's record through the real game service and back (skipped when the build has no service):
// the settings view's update button signs in and uploads a record whose names hold quotes and a
// backslash; a new install on the same device signs in to that player and, the service's record being
// the newer, takes it over exactly. A payout the game never heard the answer to is taken over when the
// game next starts and signs in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <httplib.h>

#include "engine/crypto/Crypto.h"
#include "engine/io/Files.h"
#include "service/AuthSignature.h"
#include "support/GameServiceFixture.h"
#include "support/ProgramProcess.h"
#include "support/ServiceSettle.h"

namespace {

using Json = ProgramProcess::Json;

constexpr const char* kName = "O'Neil \"Q\" \\ x";
constexpr const char* kAvatar = "http://127.0.0.1/img/it's.png";
constexpr const char* kDevice = "protocol-phone";

class ProtocolRoundTripTest : public GameServiceFixture {
protected:
    // A game in `install` (its data folder) on the one test device, with `profile` as its saved record.
    std::vector<std::string> Install(const std::string& install, const Json& profile) {
        std::string config = dir.File(install + ".json");
        Json settings = {
            {"sdk", {{"deviceId", kDevice}}},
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

    // Signs in as the test device would (the game's shipped key) and asks for a $100 payout; its code.
    std::string CashOutBehindTheGamesBack() {
        Json shipped = Json::parse(
            Engine::Files::ReadText(std::string(TORVI_BUILD_DIR) + "/config/settings.json").value_or("{}"),
            nullptr, false);
        std::string key = shipped.is_object() ? shipped["service"].value("signingKey", "") : "";
        Json auth = {{"name", "AuthRequest"},
                     {"DeviceId", Engine::Crypto::Md5Hex(kDevice)},
                     {"FacebookId", nullptr},
                     {"GameId", "test"},
                     {"Table", "crossword"}};
        httplib::Client client("127.0.0.1", port);
        std::string body = auth.dump();
        auto signedIn = client.Post("/corvane/auth", {{"Token", AuthSignature::Sign(body, key)}}, body,
                                    "application/json;charset=utf-8");
        if (!signedIn || !signedIn->has_header("Token")) return "no sign-in";
        Json user = Json::parse(signedIn->body, nullptr, false);
        Json cashOut = {{"name", "CashOutData"}, {"UserId", user.value("UserId", "")},
                        {"CashOutType", 0},      {"Email", "player@example.com"},
                        {"AdsCount", 0},         {"GameId", nullptr},
                        {"Amount", 100},         {"RequestId", "unseen-1"}};
        auto answer = client.Post("/corvane/knife", {{"Token", signedIn->get_header_value("Token")}},
                                  cashOut.dump(), "application/json;charset=utf-8");
        Json code = answer ? Json::parse(answer->body, nullptr, false) : Json();
        return code.is_object() ? code.value("Code", "none") : "no answer";
    }

    static Json SignInByDriver(ProgramProcess& game) {
        game.Send({{"op", "step"}, {"frames", 120}});
        game.Send({{"op", "service"}, {"do", "signIn"}});
        return SettleService(game);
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
    Json state = SignInByDriver(fresh);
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

// The service booked the payout but the game never saw its 1005 (the answer was lost, or the game was
// closed while it waited): at its next start the game takes over the service's debited record.
TEST_F(ProtocolRoundTripTest, APayoutWhoseAnswerTheGameNeverSawIsTakenOverAtItsNextStart) {
    Json saved = {{"id", 1}, {"version", 1}, {"coin", 200}, {"dollar", 150.0}};
    {
        ProgramProcess game(Install("phone", saved));
        ASSERT_EQ(SignInByDriver(game)["lastCode"], "0000");
        game.Send({{"op", "quit"}});
        EXPECT_EQ(game.Wait(), 0);
    }
    ASSERT_EQ(CashOutBehindTheGamesBack(), "1005");

    ProgramProcess game(Install("phone", nullptr));
    EXPECT_EQ(SignInByDriver(game)["signedIn"], true);
    EXPECT_FLOAT_EQ(game.Send({{"op", "profile"}})["profile"]["dollar"].get<float>(), 50.0f);
    game.Send({{"op", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
