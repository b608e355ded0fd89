// The game against the real game service on loopback, when the build has it (build/corvane-server, or
// the program named by CORVANE_SERVER): the signed sign-in is accepted, the record is uploaded, and a
// later start of the game signs in to the same player; once the service's clock has passed the token's
// idle limit, the game signs in again to the same player and its upload is accepted.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "support/GameServiceFixture.h"
#include "support/ProgramProcess.h"
#include "support/ServiceSettle.h"

namespace {

using Json = ProgramProcess::Json;

class ServiceAgainstServerTest : public GameServiceFixture {
protected:
    std::vector<std::string> GameArgs() {
        std::string config = dir.File("game.json");
        EXPECT_TRUE(Engine::Files::WriteAtomically(config, R"({"service":{"baseUrl":"http://127.0.0.1:)" +
                                                               std::to_string(port) +
                                                               R"(","timeoutSeconds":2}})"));
        return {"--headless", "--drive", "--seed", "7", "--data-dir", dir.File("game"), "--config", config};
    }

    // Signs in as the settings view's update button does and waits for every answer; the last state.
    static Json SignIn(ProgramProcess& torvi) {
        torvi.Send({{"op", "step"}, {"frames", 3}});
        torvi.Send({{"op", "service"}, {"do", "signIn"}});
        return SettleService(torvi);
    }

    // Moves the service's clock (test mode) by `seconds`.
    void ShiftServiceClock(int64_t seconds) {
        httplib::Client client("127.0.0.1", admin);
        auto answer = client.Post("/test/clock?shift=" + std::to_string(seconds));
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200);
    }
};

TEST_F(ServiceAgainstServerTest, SignsInUploadsAndFindsTheSamePlayerNextTime) {
    std::string userId;
    {
        ProgramProcess torvi(GameArgs());
        Json state = SignIn(torvi);
        EXPECT_EQ(state["signedIn"], true);
        EXPECT_EQ(state["tokenHeld"], true);
        EXPECT_EQ(state["lastCode"], "0000");  // the upload was accepted
        userId = torvi.Send({{"op", "profile"}})["profile"]["userId"];
        EXPECT_FALSE(userId.empty());
        torvi.Send({{"op", "quit"}});
        EXPECT_EQ(torvi.Wait(), 0);
    }
    ProgramProcess again(GameArgs());
    Json state = SignIn(again);
    EXPECT_EQ(state["lastCode"], "0000");
    EXPECT_EQ(again.Send({{"op", "profile"}})["profile"]["userId"], userId);
}

// A job request with a token the service let expire is answered 1003: the game signs in again and
// resends once, ending with the upload accepted under a fresh token, for the same player.
TEST_F(ServiceAgainstServerTest, RenewsAnExpiredTokenAndResendsOnce) {
    ProgramProcess torvi(GameArgs());
    Json first = SignIn(torvi);
    ASSERT_EQ(first["lastCode"], "0000");
    std::string userId = torvi.Send({{"op", "profile"}})["profile"]["userId"];
    ShiftServiceClock(8 * 86400);  // past the seven idle days a token lives
    Json sent = torvi.Send({{"op", "service"}, {"do", "upload"}});
    ASSERT_EQ(sent["ok"], true) << sent.dump();
    Json renewed = SettleService(torvi);
    EXPECT_EQ(renewed["tokenHeld"], true);
    EXPECT_EQ(renewed["lastCode"], "0000");
    EXPECT_EQ(torvi.Send({{"op", "profile"}})["profile"]["userId"], userId);
    std::string log = Engine::Files::ReadText(dir.File("service.log")).value_or("");
    EXPECT_NE(log.find("1003"), std::string::npos) << "the expired token was refused first";
    torvi.Send({{"op", "quit"}});
    EXPECT_EQ(torvi.Wait(), 0);
}

// A later sign-in after the expiry reaches the same player with a fresh token.
TEST_F(ServiceAgainstServerTest, SignsInAgainToTheSamePlayerAfterTheTokenExpired) {
    ProgramProcess torvi(GameArgs());
    Json first = SignIn(torvi);
    ASSERT_EQ(first["lastCode"], "0000");
    std::string userId = torvi.Send({{"op", "profile"}})["profile"]["userId"];
    ShiftServiceClock(8 * 86400);
    Json again = SignIn(torvi);
    EXPECT_EQ(again["tokenHeld"], true);
    EXPECT_EQ(again["lastCode"], "0000");
    EXPECT_EQ(torvi.Send({{"op", "profile"}})["profile"]["userId"], userId);
    torvi.Send({{"op", "quit"}});
    EXPECT_EQ(torvi.Wait(), 0);
}

}  // namespace
