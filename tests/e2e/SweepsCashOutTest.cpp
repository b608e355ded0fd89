// Cash-out through the driver against the real game service on loopback: a PayPal request and a gift
// card debit exactly once on both sides, each failure shows its code and debits nothing, a reply
// dropped after the service committed and then a retry book one row and one debit, and a late answer
// after the player went back still debits once; the home screen's button opens the arcade's view;
// dollars earned after the sign-in reach the service before the request, and an upload that fails
// neither blocks nor repeats it.
#include <filesystem>

#include "SweepsServiceFixture.h"

namespace {

using namespace sweeps_e2e;

constexpr const char* kView = "ViewManager/UIRoot/RedeemView/";
constexpr const char* kCashCard = "wallet/cash_card/card0";
constexpr const char* kGiftCard = "wallet/reward_card/card2";

class SweepsCashOutTest : public SweepsServiceFixture {
protected:
    // A game with `profile` values, signed in (its record uploaded), that then earned `gain` dollars,
    // with the hub's redeem view open.
    std::unique_ptr<ProgramProcess> ReadyGame(const std::string& name, Json profile, int basePort = 0,
                                              double gain = 0) {
        auto game = Game(name, {{"Profile_1", Profile(std::move(profile))}}, basePort);
        if (!basePort) {
            Json signedIn = SignIn(*game);
            EXPECT_EQ(signedIn["lastCode"], "0000") << signedIn.dump();
        }
        if (gain > 0) {
            EXPECT_EQ(game->Send({{"op", "wallet.gain"}, {"dollars", gain}})["ok"], true);
        }
        OpenPages(*game);
        Json open = game->Send({{"op", "cashout"}, {"do", "open"}, {"view", "hub"}});
        EXPECT_EQ(open["view"], "ViewManager/UIRoot/RedeemView") << open.dump();
        return game;
    }
    // Types the account into the card's input (once: the field keeps it) and presses its OK.
    static void Request(ProgramProcess& game, const char* card,
                        const std::string& account = "player@example.com") {
        const std::string input = std::string(kView) + card + "/input";
        Json typed =
            game.Send({{"op", "get"}, {"path", input}, {"component", "InputField"}, {"field", "text"}});
        if (typed["value"] != account) {
            Json reply = game.Send({{"op", "type"}, {"path", input}, {"text", account}});
            EXPECT_EQ(reply["text"], account) << reply.dump();
        }
        Tap(game, std::string(kView) + card + "/ok");
    }
    static Json Answered(ProgramProcess& game) {
        Json state;
        for (int i = 0; i < 600; ++i) {
            state = game.Send({{"op", "cashout"}});
            if (state["waiting"] == false) break;
            game.Send({{"op", "step"}, {"frames", 2}});
            std::this_thread::sleep_for(10ms);
        }
        game.Send({{"op", "step"}, {"frames", 2}});
        return game.Send({{"op", "cashout"}});
    }
    static std::string LastToast(ProgramProcess& game) {
        Json toasts = game.Send({{"op", "toasts"}});
        const Json& history = toasts["history"];
        return history.empty() ? "" : history.back().get<std::string>();
    }
};

TEST_F(SweepsCashOutTest, APayPalRequestAndAGiftCardDebitOnceOnBothSides) {
    std::string userId;
    {
        auto game = ReadyGame("first", {{"dollar", 150.0}, {"coin", 45000}});
        Request(*game, kCashCard);
        EXPECT_EQ(game->Send({{"op", "cashout"}})["overlay"], true);
        Json state = Answered(*game);
        EXPECT_EQ(state["lastCode"], "1005");
        EXPECT_FLOAT_EQ(state["dollars"].get<float>(), 50.0f);
        EXPECT_EQ(state["debits"], 1);
        EXPECT_EQ(state["overlay"], false);
        EXPECT_EQ(LedgerRows("pending"), 1);

        Tap(*game, std::string(kView) + "wallet/label/reward");
        Tap(*game, std::string(kView) + "wallet/reward_card/banner/r1");
        Request(*game, kGiftCard);
        state = Answered(*game);
        EXPECT_EQ(state["lastCode"], "1005");
        EXPECT_EQ(state["coins"], 5000);
        EXPECT_EQ(LedgerRows("pending"), 2);
        userId = game->Send({{"op", "profile"}})["profile"]["userId"];
        game->Send({{"op", "quit"}});
        EXPECT_EQ(game->Wait(), 0);
    }
    // A fresh install on the same device (its preferences hold the device id) gets the service's copy:
    // the debited balances.
    ASSERT_TRUE(Engine::Files::CreateDirectories(dir.File("second")));
    std::filesystem::copy_file(dir.File("first") + "/prefs.sqlite", dir.File("second") + "/prefs.sqlite");
    auto again = Game("second");
    SignIn(*again);
    Json profile = again->Send({{"op", "profile"}})["profile"];
    EXPECT_EQ(profile["userId"], userId);
    EXPECT_FLOAT_EQ(profile["dollar"].get<float>(), 50.0f);
    EXPECT_EQ(profile["coin"], 5000);
}

TEST_F(SweepsCashOutTest, EachFailureShowsItsCodeAndDebitsNothing) {
    auto game = ReadyGame("faults", {{"dollar", 150.0}});
    struct Case {
        Step step;
        const char* code;
    } cases[] = {{{Act::Fail500, ""}, "1001"},
                 {{Act::Answer, "{{not json"}, "1009"},
                 {{Act::Answer, R"({"name":"Nobody"})"}, "1009"},
                 {{Act::Hang, ""}, "1000"}};
    for (const Case& c : cases) {
        Script({c.step});
        Request(*game, kCashCard);
        Json state = Answered(*game);
        EXPECT_EQ(state["lastCode"], c.code);
        EXPECT_EQ(state["overlay"], false);
        EXPECT_EQ(LastToast(*game), std::string("Something went wrong, error code:") + c.code);
        EXPECT_FLOAT_EQ(state["dollars"].get<float>(), 150.0f);
    }
    EXPECT_EQ(LedgerRows("all"), 0);
}

TEST_F(SweepsCashOutTest, WithTheServiceDownTheRequestFailsWithNoAnswer) {
    auto game = ReadyGame("down", {{"dollar", 150.0}}, FreePort());
    Request(*game, kCashCard);
    Json state = Answered(*game);
    EXPECT_EQ(state["lastCode"], "1000");
    EXPECT_FLOAT_EQ(state["dollars"].get<float>(), 150.0f);
    EXPECT_EQ(LastToast(*game), "Something went wrong, error code:1000");
}

TEST_F(SweepsCashOutTest, AReplyDroppedAfterTheServiceCommittedAndARetryBookOnce) {
    auto game = ReadyGame("retry", {{"dollar", 150.0}});
    Script({{Act::ForwardThenDrop, ""}});
    Request(*game, kCashCard);
    Json state = Answered(*game);
    EXPECT_EQ(state["lastCode"], "1000");
    EXPECT_FLOAT_EQ(state["dollars"].get<float>(), 150.0f);
    EXPECT_EQ(LedgerRows("pending"), 1) << "the service booked the request it could not answer";
    const std::string firstId = state["requestId"];
    Request(*game, kCashCard);
    state = Answered(*game);
    EXPECT_EQ(state["lastCode"], "1005");
    EXPECT_EQ(state["requestId"], firstId);
    EXPECT_FLOAT_EQ(state["dollars"].get<float>(), 50.0f);
    EXPECT_EQ(state["debits"], 1);
    EXPECT_EQ(LedgerRows("pending"), 1);
}

TEST_F(SweepsCashOutTest, BackDuringTheWaitStillDebitsOnceOnTheLateAnswer) {
    auto game = ReadyGame("back", {{"dollar", 150.0}});
    Script({{Act::ForwardLate, ""}});
    Request(*game, kCashCard);
    Json back = game->Send({{"op", "cashout"}, {"do", "back"}});
    EXPECT_EQ(back["view"], nullptr);
    EXPECT_EQ(back["waiting"], true);
    Json state = Answered(*game);
    EXPECT_EQ(state["lastCode"], "1005");
    EXPECT_FLOAT_EQ(state["dollars"].get<float>(), 50.0f);
    EXPECT_EQ(state["debits"], 1);
    EXPECT_EQ(LedgerRows("pending"), 1);
}

TEST_F(SweepsCashOutTest, DollarsEarnedAfterTheSignInCountAndAFailedUploadNeitherBlocksNorRepeats) {
    struct Case {
        const char* name;
        double signedIn, earned;
        Act upload;  // what the peer does with the record's upload before the request
        const char* code;
        float dollars;  // the wallet afterwards
        int rows;       // ledger rows the request added
    } cases[] = {{"earned", 60.0, 45.0, Act::Forward, "1005", 5.0f, 1},
                 {"uploadFailsEnoughStored", 150.0, 10.0, Act::Fail500, "1005", 60.0f, 1},
                 {"uploadFailsTooLittleStored", 60.0, 45.0, Act::Fail500, "1006", 105.0f, 0}};
    int rows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = ReadyGame(c.name, {{"dollar", c.signedIn}}, 0, c.earned);
        Script({{c.upload, "", "\"UserData\""}});
        Request(*game, kCashCard);
        Json state = Answered(*game);
        EXPECT_EQ(state["lastCode"], c.code);
        EXPECT_EQ(state["sent"], 1);
        EXPECT_EQ(state["debits"], c.code == std::string("1005") ? 1 : 0);
        EXPECT_FLOAT_EQ(state["dollars"].get<float>(), c.dollars);
        rows += c.rows;
        EXPECT_EQ(LedgerRows("all"), rows) << "one request, booked at most once";
        {
            std::lock_guard lock(mutex);
            EXPECT_TRUE(script.empty()) << "the upload was made";
        }
        if (c.upload != Act::Forward) continue;
        // The service debited the uploaded balance: a fresh install on the same device gets it.
        game->Send({{"op", "quit"}});
        EXPECT_EQ(game->Wait(), 0);
        const std::string again = std::string(c.name) + "-again";
        ASSERT_TRUE(Engine::Files::CreateDirectories(dir.File(again)));
        std::filesystem::copy_file(dir.File(c.name) + "/prefs.sqlite", dir.File(again) + "/prefs.sqlite");
        auto fresh = Game(again);
        SignIn(*fresh);
        EXPECT_FLOAT_EQ(fresh->Send({{"op", "profile"}})["profile"]["dollar"].get<float>(), c.dollars);
    }
}

// The arcade's cash-out button opens its own view, which sends through the arcade's controller.
TEST_F(SweepsCashOutTest, TheHomeScreensCashOutButtonOpensTheArcadesView) {
    {
        // An install with cash-out switched on (the remote switch as the game keeps it).
        auto first = Game("arcade", {{"Profile_1", Profile({{"dollar", 150.0}})}});
        ASSERT_EQ(first->Send({{"op", "prefs.set"}, {"key", "android_dollar_ui"}, {"int", 1}})["ok"], true);
        first->Send({{"op", "quit"}});
        EXPECT_EQ(first->Wait(), 0);
    }
    auto game = Game("arcade");
    game->Send({{"op", "step"}, {"frames", 30}});
    ASSERT_EQ(game->Send({{"op", "home"}})["cashOut"], true);
    ASSERT_EQ(SignIn(*game)["lastCode"], "0000");
    Json views = game->Send({{"op", "views"}});
    if (!views["views"].empty() && views["views"].back()["view"] == "MoneyNoticeView")
        Tap(*game, "ViewManager/UIRoot/MoneyNoticeView/back");
    game->Send({{"op", "step"}, {"frames", 30}});
    // A wallet above 2 dollars brings the rate-us offer once the home screen rests.
    Tap(*game, "ViewManager/UIRoot/RateUsView/bg/CloseButton");
    Tap(*game, "Canvas/HomeView/bottom/Paypal");
    Json open = game->Send({{"op", "cashout"}});
    ASSERT_EQ(open["view"], "ViewManager/UIRoot/PaypalView") << open.dump();
    EXPECT_EQ(open["threshold"], 100);
    const std::string card = "ViewManager/UIRoot/PaypalView/wallet/cash_card/card0/";
    game->Send({{"op", "type"}, {"path", card + "input"}, {"text", "player@example.com"}});
    Tap(*game, card + "ok");
    Json state = Answered(*game);
    EXPECT_EQ(state["lastCode"], "1005");
    EXPECT_FLOAT_EQ(state["dollars"].get<float>(), 50.0f);
    EXPECT_EQ(LedgerRows("pending"), 1);
}

}  // namespace
