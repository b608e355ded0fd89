// The store's queries behind the operator console, on SQLite and on PostgreSQL (skipped where the
// PostgreSQL server programs are not installed): players, the facts behind risk flags, and
// decisions written with their audit lines.
#include <gtest/gtest.h>

#include "games/GameSnapshot.h"
#include "server/PostgresCluster.h"
#include "store/OpenStore.h"

namespace Corvane {
namespace {

// Runs the same console queries against each backend named at the end of the file. The PostgreSQL
// cluster is a function-local static, started on the first call and shared by later tests, so a
// run on SQLite alone doesn't start it. Each test opens its own store in `SetUp`, fills it through
// `Player` and then `Payout`, and compares rows with the times and amounts it passed in. Times are
// plain numbers handed to the store, so the expected values don't depend on when the tests run.
PostgresCluster& Cluster() {
    static PostgresCluster cluster;
    return cluster;
}

class ConsoleStore : public ::testing::TestWithParam<std::string> {
protected:
    // A skip or a fatal failure in `SetUp` keeps the test body from running, so the bodies can use
    // `store_` without checking it.
    void SetUp() override {
        std::string address = "sqlite:" + temp_.File("store.db");
        if (GetParam() == "postgresql") {
            if (PostgresCluster::BinDir().empty())
                GTEST_SKIP() << "PostgreSQL server programs are not installed";
            ASSERT_TRUE(Cluster().Available()) << "the test cluster did not start";
            // The cluster outlives a single test, so each test asks for another database; the
            // exact row counts below depend on finding no rows of an earlier test.
            address = Cluster().NewDatabase();
        }
        auto store = OpenStore(address, 2);
        ASSERT_TRUE(store) << store.error;
        store_ = std::move(*store);
    }

    // Signing in creates the player at time 1000 with an id made from the device, so "a1" becomes
    // "user-a1". The upload then sets the balance. The helper returns void because the `ASSERT_`
    // macros need that.
    void Player(const std::string& device, const std::string& social, double dollars) {
        auto in = store_->SignIn({device, social, ""}, 1000, 0, [&] { return "user-" + device; });
        ASSERT_TRUE(in) << in.error;
        UserRecord record = in->user;
        record.version = 1;
        record.dollar = dollars;
        ASSERT_TRUE(store_->Upload(record, 0, 86400, 1000));
    }
    // Each payout is 100 dollars and must be accepted, so a player who starts with 500 and makes
    // two has 300 left.
    void Payout(const std::string& userId, const std::string& requestId, const std::string& email,
                int64_t now) {
        PayoutRequest request{userId, requestId, email, "g", PayoutKind::Dollars, 100, now, DebitSnapshot};
        auto out = store_->CashOut(request);
        ASSERT_TRUE(out) << out.error;
        ASSERT_EQ(*out, PayoutOutcome::Accepted);
    }

    TempDir temp_;
    std::unique_ptr<Store> store_;
};

TEST_P(ConsoleStore, ReviewsCountDevicesPendingRequestsAndSharedAccounts) {
    Player("a1", "social-a", 500);
    // The second device brings the same social account, so it joins user-a1 instead of creating a
    // player, and the id callback's value doesn't show up in any row.
    ASSERT_TRUE(store_->SignIn({"a2", "social-a", ""}, 5000, 0, [] { return std::string("unused"); }));
    Player("b1", "", 200);
    Payout("user-a1", "r1", "shared@example.com", 6000);
    Payout("user-a1", "r2", "a@example.com", 6000);
    // The request id repeats user-a1's "r1" and is still accepted, since it belongs to another
    // player.
    Payout("user-b1", "r1", "shared@example.com", 9'000'000);

    // The second argument is the window for linked devices, here seven days. Device a2 joined at
    // 5000, which is 1000 seconds before the request at 6000, so it counts.
    auto rows = store_->ReviewCashOuts("pending", 7 * 86400);
    ASSERT_TRUE(rows) << rows.error;
    ASSERT_EQ(rows->size(), 3u);
    const CashOutReview& a = (*rows)[0];
    EXPECT_EQ(a.row.userId, "user-a1");
    EXPECT_EQ(a.playerCreatedAt, 1000);
    EXPECT_EQ(a.devicesLinkedBefore, 1);
    EXPECT_EQ(a.pendingOfPlayer, 2);
    EXPECT_EQ(a.otherPlayersSameEmail, 1);
    EXPECT_EQ((*rows)[1].otherPlayersSameEmail, 0);
    const CashOutReview& b = (*rows)[2];
    EXPECT_EQ(b.devicesLinkedBefore, 0);  // the first device of a player is not new
    EXPECT_EQ(b.pendingOfPlayer, 1);
    EXPECT_EQ(b.otherPlayersSameEmail, 1);

    auto players = store_->ListPlayers(10);
    ASSERT_TRUE(players) << players.error;
    ASSERT_EQ(players->size(), 2u);
    EXPECT_EQ((*players)[0].userId, "user-b1");  // written last
    EXPECT_FALSE((*players)[0].socialLinked);
    EXPECT_TRUE((*players)[1].socialLinked);
    EXPECT_EQ((*players)[1].devices, 2);
    EXPECT_EQ((*players)[1].pendingCashOuts, 2);
    // Pending requests are already taken off the balance: 500 - 2 * 100.
    EXPECT_DOUBLE_EQ((*players)[1].dollar, 300);
}

TEST_P(ConsoleStore, DecisionsKeepTheDeciderAndAnAuditLineOnce) {
    Player("c1", "", 300);
    Payout("user-c1", "r1", "c@example.com", 2000);
    Payout("user-c1", "r2", "c@example.com", 2000);
    auto rows = store_->ReviewCashOuts("", 0);
    ASSERT_TRUE(rows);
    int64_t first = (*rows)[0].row.id, second = (*rows)[1].row.id;

    CashOutDecision approve{first, true, 3000, "operator", "127.0.0.1", DebitSnapshot};
    // The fallback is chosen so that a store error fails the check: false where true is expected,
    // and true on the next line, where the repeated approval must be refused.
    EXPECT_TRUE(store_->DecideCashOutAudited(approve).value_or(false));
    EXPECT_FALSE(store_->DecideCashOutAudited(approve).value_or(true));
    CashOutDecision reject{second, false, 3100, "operator", "127.0.0.1", DebitSnapshot};
    EXPECT_TRUE(store_->DecideCashOutAudited(reject).value_or(false));
    ASSERT_TRUE(store_->AppendAudit({0, 3200, "operator", "sign-out", "console", "", "127.0.0.1"}));

    auto approved = store_->ReviewCashOuts("approved", 0);
    ASSERT_TRUE(approved);
    ASSERT_EQ(approved->size(), 1u);
    EXPECT_EQ((*approved)[0].decidedBy, "operator");
    EXPECT_EQ((*approved)[0].row.decidedAt, 3000);
    // 300 less two payouts of 100 leaves 100, and the rejection returns 100. The approved amount
    // stays deducted.
    EXPECT_DOUBLE_EQ((*store_->ListPlayers(1))[0].dollar, 200);  // the rejected 100 came back

    auto audit = store_->RecentAudit(10);
    ASSERT_TRUE(audit) << audit.error;
    // Newest first: sign-out, reject, approve. The refused second approval added no line.
    ASSERT_EQ(audit->size(), 3u);
    EXPECT_EQ((*audit)[0].action, "sign-out");
    EXPECT_EQ((*audit)[1].action, "reject");
    EXPECT_EQ((*audit)[1].target, "cashout " + std::to_string(second));
    EXPECT_EQ((*audit)[2].action, "approve");
    EXPECT_EQ((*audit)[2].at, 3000);
    EXPECT_EQ(store_->RecentAudit(1)->size(), 1u);
}

// The value reaches the tests through `GetParam()`. Any value other than "postgresql" keeps the
// SQLite address set at the top of `SetUp`.
INSTANTIATE_TEST_SUITE_P(Backends, ConsoleStore, ::testing::Values("sqlite", "postgresql"));

}  // namespace
}  // namespace Corvane
