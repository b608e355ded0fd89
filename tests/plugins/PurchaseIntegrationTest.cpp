// Purchases through the driver, as a whole program over the store stand-in: a coin pack credits once,
// a cancelled or declined one credits nothing, a pending one credits at the next start, an unfinished
// transaction is delivered again (and granted once), "no ads" is refused once owned and restored.
#include "screens/HomeDriverFixture.h"

namespace {
// Plays purchases through a running torvi process: `iap.buy` opens the store's sheet, `store` with
// an answer settles it, and the tests then read the coins, the last toast and the store's owned,
// pending and unfinished lists. The helpers go over the driver, so Start must run before them.
// Restart keeps the same data folder, and the tests of late and repeated deliveries rest on that.
class PurchaseIntegrationTest : public HomeDriverFixture {
protected:
    Json Store(const std::string& answer = "") {
        Json request{{"op", "store"}};
        // Without an answer the field is left out, so the same call only reads the store's state.
        if (!answer.empty()) request["answer"] = answer;
        Json reply = Send(request);
        EXPECT_EQ(reply["ok"], true) << reply.dump();
        return reply;
    }
    int Coins() { return Profile()["coin"].get<int>(); }
    std::string LastToast() {
        Json history = Send({{"op", "toasts"}})["history"];
        return history.empty() ? "" : history.back().get<std::string>();
    }
};
}  // namespace

TEST_F(PurchaseIntegrationTest, TheCatalogueCarriesTheStorePricesIntoTheTable) {
    Start();
    Json store = Store();
    EXPECT_EQ(store["initialized"], true);
    ASSERT_EQ(store["products"].size(), 5u);
    Json row = Send({{"op", "record"}, {"table", "IapProduct"}, {"id", "coins_6000"}})["record"];
    EXPECT_EQ(row["priceTag"], "$2.99");
}

TEST_F(PurchaseIntegrationTest, EachOutcomeOfTheSheetCreditsAsItShould) {
    struct Case {
        const char* answer;
        int credited;
        const char* toast;
    };
    WriteProfile(100, 0);
    Start();
    // The cases share one process and profile, so each compares coins before and after: 100
    // becomes 2100 on "buy" and stays there for the other three. "pending" comes last because its
    // payment is followed past the loop.
    for (const Case& c :
         {Case{"buy", 2000, "Purchase successful"}, Case{"cancel", 0, "Purchase not completed"},
          Case{"decline", 0, "Purchase not completed"},
          Case{"pending", 0, "Payment pending: it will arrive when the payment clears"}}) {
        SCOPED_TRACE(c.answer);
        const int before = Coins();
        Json buy = Send({{"op", "iap.buy"}, {"product", "coins_2000"}});
        ASSERT_EQ(buy["sheet"], "stackknife.coins.2000");
        Store(c.answer);
        Step(2);
        EXPECT_EQ(Coins() - before, c.credited);
        EXPECT_EQ(LastToast(), c.toast);
        EXPECT_TRUE(Store()["unfinished"].empty()) << "nothing is left half done";
    }
    EXPECT_EQ(Store()["pending"], Json::array({"stackknife.coins.2000"}));
    // With 2100 coins here, the first restart must give 4100 and the second must leave it at 4100.
    const int beforeRestart = Coins();
    Restart();
    EXPECT_EQ(Coins(), beforeRestart + 2000) << "the pending payment cleared at the next start";
    EXPECT_TRUE(Store()["pending"].empty());
    Restart();
    EXPECT_EQ(Coins(), beforeRestart + 2000) << "and is credited only once";
}

TEST_F(PurchaseIntegrationTest, AnUnfinishedTransactionIsDeliveredAgainButGrantedOnce) {
    WriteProfile(0, 0);
    Start();
    // A transaction the store still holds, and one already granted before a crash.
    Send({{"op", "prefs.set"},
          {"key", "sdk_store_state"},
          {"string",
           R"({"owned":[],"deferred":[],"unfinished":[{"id":"T7","product":"stackknife.coins.6000"},)"
           R"({"id":"T8","product":"stackknife.coins.2000"}],"next":9})"}});
    // Only T8 is on the granted list, so the restart adds 6000 for T7 and not 8000 for both. Both
    // prefs are set through a running process, hence the Start before them and the Restart after.
    Send({{"op", "prefs.set"}, {"key", "iap_granted_transactions"}, {"string", R"(["T8"])"}});
    Restart();
    EXPECT_EQ(Coins(), 6000) << "T7 is granted now, T8 was granted before the crash";
    // T8 leaves the list too, although it adds no coins.
    EXPECT_TRUE(Store()["unfinished"].empty());
}

TEST_F(PurchaseIntegrationTest, BuyingNoAdsTurnsTheAdsOff) {
    Start();
    EXPECT_EQ(Send({{"op", "ads"}})["adsDisable"], false);
    ASSERT_EQ(Send({{"op", "iap.buy"}, {"product", "no_ads"}})["sheet"], "stackknife.noads");
    Store("buy");
    EXPECT_EQ(Send({{"op", "ads"}})["adsDisable"], true);
    EXPECT_EQ(Store()["owned"], Json::array({"stackknife.noads"}));
}

TEST_F(PurchaseIntegrationTest, AnOwnedNoAdsIsRestoredAtStartAndRefusedWhenBoughtAgain) {
    Start();
    Send({{"op", "prefs.set"},
          {"key", "sdk_store_state"},
          {"string", R"({"owned":["stackknife.noads"],"deferred":[],"unfinished":[],"next":3})"}});
    // Writing the stored state does not touch the running game; the ownership counts only after
    // the restart.
    EXPECT_EQ(Send({{"op", "ads"}})["adsDisable"], false);
    Restart();
    EXPECT_EQ(Send({{"op", "ads"}})["adsDisable"], true) << "restore grants it again";
    // A null sheet means that the purchase was turned down before the player was asked anything.
    EXPECT_EQ(Send({{"op", "iap.buy"}, {"product", "no_ads"}})["sheet"], nullptr)
        << "a one-time product the player owns is refused";
    Step(2);
    EXPECT_EQ(LastToast(), "Purchase not completed");
}

TEST_F(PurchaseIntegrationTest, PurchasesAreRefusedWhenTheStoreFailsToStartOrLacksTheProduct) {
    Start(R"({"sdk":{"store":{"initialize":"failure"}}})");
    EXPECT_EQ(Store()["initialized"], false);
    EXPECT_EQ(Send({{"op", "iap.buy"}, {"product", "coins_2000"}})["sheet"], nullptr);
    // The overlay's product list has coins.2000 marked unavailable and no entry for coins.6000, so
    // the two purchases below cover both ways a product can be lacking.
    Restart(R"({"sdk":{"store":{"products":[{"id":"stackknife.coins.2000","available":false}]}}})");
    EXPECT_EQ(Send({{"op", "iap.buy"}, {"product", "coins_2000"}})["sheet"], nullptr);
    EXPECT_EQ(Send({{"op", "iap.buy"}, {"product", "coins_6000"}})["sheet"], nullptr);
    Json log = Send({{"op", "log"}, {"level", "warning"}});
    EXPECT_NE(log.dump().find("not available for purchase"), std::string::npos);
}
