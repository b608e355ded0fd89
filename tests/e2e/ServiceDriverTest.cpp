// The game's service side through the driver: a sign-in as the settings view's update button starts
// it, against a small peer and against nobody, and the claim timers on the game clock.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "engine/io/Files.h"
#include "support/LoopbackServer.h"
#include "support/ProgramProcess.h"
#include "support/ServiceSettle.h"
#include "support/TempDir.h"

namespace {

using Json = ProgramProcess::Json;

// Runs the game as a separate process and drives it with JSON commands, while a loopback HTTP
// server answers its auth and knife posts. SetUp starts that peer and keeps its port, Args writes
// a config that points the game at a base URL, and the tests send ops and check the replies. A
// sign-in goes on after its command has been answered, so a test calls Settle before it reads the
// outcome. The tests step three frames before they check state, and end with quit and then Wait.
class ServiceDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.http.Post("/corvane/auth", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Token", "driver-token");
            res.set_content(R"({"name":"UserData","UserId":"u-driver","Version":0})", "application/json");
        });
        server.http.Post("/corvane/knife", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"name":"ResultCode","Code":"0000"})", "application/json");
        });
        port = server.Start();
        // A fatal failure in SetUp makes gtest skip the test body, so no test builds an address
        // from port 0.
        ASSERT_GT(port, 0);
    }

    std::vector<std::string> Args(const std::string& baseUrl) {
        std::string config = dir.File("service.json");
        // The URL is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
        // EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_TRUE(Engine::Files::WriteAtomically(
            config, R"({"service":{"baseUrl":")" + baseUrl + R"(","timeoutSeconds":2}})"));
        return {"--headless", "--drive", "--seed", "7", "--data-dir", dir.File("data"), "--config", config};
    }

    static Json Settle(ProgramProcess& torvi) { return SettleService(torvi); }

    TempDir dir;
    LoopbackServer server;
    int port = 0;
};

TEST_F(ServiceDriverTest, SignInFromTheDriverHoldsATokenAndUploadsTheRecord) {
    ProgramProcess torvi(Args("http://127.0.0.1:" + std::to_string(port)));
    torvi.Send({{"op", "step"}, {"frames", 3}});
    Json before = torvi.Send({{"op", "service"}});
    EXPECT_EQ(before["signedIn"], false);
    EXPECT_EQ(before["tokenHeld"], false);
    EXPECT_EQ(before["lastCode"], nullptr);

    Json started = torvi.Send({{"op", "service"}, {"do", "signIn"}});
    EXPECT_EQ(started["inFlight"], 1);
    Json after = Settle(torvi);
    EXPECT_EQ(after["signedIn"], true);
    EXPECT_EQ(after["tokenHeld"], true);
    EXPECT_EQ(after["lastCode"], "0000");  // the upload's answer
    EXPECT_EQ(torvi.Send({{"op", "profile"}})["profile"]["userId"], "u-driver");
    EXPECT_EQ(torvi.Send({{"op", "service"}, {"do", "fly"}})["ok"], false);
    EXPECT_EQ(torvi.Send({{"op", "quit"}})["ok"], true);
    EXPECT_EQ(torvi.Wait(), 0);
}

TEST_F(ServiceDriverTest, ASignInThatReachesNobodyEndsIn1000AndKeepsTheRecord) {
    // SetUp has already bound this port, so stopping the peer leaves a well-formed address with no
    // listener behind it.
    server.Stop();
    ProgramProcess torvi(Args("http://127.0.0.1:" + std::to_string(port)));
    torvi.Send({{"op", "step"}, {"frames", 3}});
    Json profile = torvi.Send({{"op", "profile"}})["profile"];
    torvi.Send({{"op", "service"}, {"do", "signIn"}});
    Json after = Settle(torvi);
    EXPECT_EQ(after["inFlight"], 0);
    EXPECT_EQ(after["signedIn"], false);
    EXPECT_EQ(after["tokenHeld"], false);
    EXPECT_EQ(after["lastCode"], "1000");
    EXPECT_EQ(torvi.Send({{"op", "profile"}})["profile"], profile);
    EXPECT_EQ(torvi.Send({{"op", "quit"}})["ok"], true);
    EXPECT_EQ(torvi.Wait(), 0);
}

TEST_F(ServiceDriverTest, TimersFollowTheDeviceClockAndASetBackClockPaysNothing) {
    ProgramProcess torvi(Args("http://127.0.0.1:" + std::to_string(port)));
    torvi.Send({{"op", "step"}, {"frames", 3}});
    auto dailyReward = [](const Json& reply) {
        for (const Json& timer : reply["timers"])
            if (timer["name"] == "daily_reward") return timer;
        // A null value stands for a missing timer, which the is_object check turns into a plain
        // failure.
        return Json();
    };
    Json first = torvi.Send({{"op", "timers"}});
    ASSERT_TRUE(first["ok"] == true);
    Json daily = dailyReward(first);
    ASSERT_TRUE(daily.is_object());
    for (const char* field : {"period", "lastStamp", "ready", "timeToClaim", "streak", "triggerTimes"})
        EXPECT_TRUE(daily.contains(field)) << field;

    torvi.Send({{"op", "clock.shift"}, {"seconds", -2 * 86400}});
    Json back = torvi.Send({{"op", "timers"}});
    // With a first reading of 1000000 the new one may be at most 827201: two days are 172800
    // seconds, and the extra second allows for time passing between the commands.
    EXPECT_LE(back["now"].get<int64_t>(), first["now"].get<int64_t>() - 2 * 86400 + 1);
    EXPECT_EQ(dailyReward(back)["ready"], false);
    // The wait is exactly one period, not a period plus the two days taken off the clock.
    EXPECT_EQ(dailyReward(back)["timeToClaim"], dailyReward(back)["period"]);

    torvi.Send({{"op", "clock.shift"}, {"seconds", dailyReward(back)["period"].get<int64_t>()}});
    EXPECT_EQ(dailyReward(torvi.Send({{"op", "timers"}}))["ready"], true);
    EXPECT_EQ(torvi.Send({{"op", "quit"}})["ok"], true);
    EXPECT_EQ(torvi.Wait(), 0);
}

}  // namespace
