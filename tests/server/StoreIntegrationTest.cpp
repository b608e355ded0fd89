// The same store cases on SQLite and on a throwaway PostgreSQL cluster, including two service nodes
// on one database.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "games/GameSnapshot.h"
#include "server/PostgresCluster.h"
#include "server/ServiceFixture.h"
#include "store/Migrations.h"
#include "store/OpenStore.h"
#include "store/PostgresConnection.h"
#include "store/SqliteConnection.h"

namespace Corvane {
namespace {

PostgresCluster& Cluster() {
    static PostgresCluster cluster;  // one cluster for the whole test run, a database per test
    return cluster;
}

class StoreIntegrationTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            address_ = "sqlite:" + temp_.File("store.db");
        } else {
            if (PostgresCluster::BinDir().empty())
                GTEST_SKIP() << "PostgreSQL server programs are not installed";
            ASSERT_TRUE(Cluster().Available()) << "the test cluster did not start";
            address_ = Cluster().NewDatabase();
            ASSERT_FALSE(address_.empty());
        }
        auto store = OpenStore(address_, 8);
        ASSERT_TRUE(store) << store.error;
        store_ = std::move(*store);
    }

    // Runs `work(i)` on `n` threads at once.
    template <class F>
    static void AtOnce(int n, F work) {
        std::vector<std::thread> threads;
        for (int i = 0; i < n; ++i) threads.emplace_back(work, i);
        for (auto& t : threads) t.join();
    }

    UserRecord NewPlayer(const std::string& device, double dollars) {
        auto in = store_->SignIn({device, "", ""}, 1000, 0, [&] { return "user-" + device; });
        EXPECT_TRUE(in) << in.error;
        UserRecord record = in->user;
        record.version = 1;
        record.dollar = dollars;
        PlayerRecord player;
        player.userId = record.userId;
        player.dollar = dollars;
        record.gameData = SnapshotOf(player);
        EXPECT_EQ(store_->Upload(record, 0, 86400, 1000).value_or(UploadOutcome::Stale),
                  UploadOutcome::Accepted);
        return record;
    }

    PayoutRequest Payout(const std::string& userId, const std::string& requestId) {
        PayoutRequest request;
        request.userId = userId;
        request.requestId = requestId;
        request.email = "p@example.com";
        request.amount = 100;
        request.now = 2000;
        request.debit = DebitSnapshot;
        return request;
    }

    TempDir temp_;
    std::string address_;
    std::unique_ptr<Store> store_;
};

TEST_P(StoreIntegrationTest, SimultaneousSignInsOfANewDeviceMakeOnePlayer) {
    std::vector<std::string> ids(8);
    std::atomic<int> created{0};
    std::atomic<int> counter{0};
    AtOnce(8, [&](int i) {
        auto in =
            store_->SignIn({"same-device", "", ""}, 1000, 0, [&] { return "u" + std::to_string(++counter); });
        ASSERT_TRUE(in) << in.error;
        ids[i] = in->user.userId;
        if (in->created) ++created;
    });
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u);
    EXPECT_EQ(created.load(), 1);
}

TEST_P(StoreIntegrationTest, SimultaneousPayoutsNeverExceedTheBalance) {
    UserRecord player = NewPlayer("d-pay", 250);
    std::vector<PayoutOutcome> outcomes(8);
    AtOnce(8, [&](int i) {
        auto out = store_->CashOut(Payout(player.userId, "req-" + std::to_string(i)));
        ASSERT_TRUE(out) << out.error;
        outcomes[i] = *out;
    });
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), PayoutOutcome::Accepted), 2);
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), PayoutOutcome::Insufficient), 6);
    EXPECT_EQ(store_->ListCashOuts("pending").value().size(), 2u);
    auto in = store_->SignIn({"d-pay", "", ""}, 3000, 0, [] { return "unused"; });
    ASSERT_TRUE(in);
    EXPECT_NEAR(in->user.dollar, 50, 1e-6);
    EXPECT_NEAR(ReadSnapshotFacts(in->user.gameData).value().profile.dollar, 50, 1e-3);
}

TEST_P(StoreIntegrationTest, ARepeatedRequestIdReplaysWithoutANewRow) {
    UserRecord player = NewPlayer("d-replay", 1000);
    std::vector<PayoutOutcome> outcomes(4);
    AtOnce(4, [&](int i) {
        auto out = store_->CashOut(Payout(player.userId, "same-request"));
        ASSERT_TRUE(out) << out.error;
        outcomes[i] = *out;
    });
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), PayoutOutcome::Accepted), 1);
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), PayoutOutcome::Replayed), 3);
    EXPECT_EQ(store_->ListCashOuts("").value().size(), 1u);
}

TEST_P(StoreIntegrationTest, ARejectedPayoutGivesTheAmountBack) {
    UserRecord player = NewPlayer("d-reject", 100);
    ASSERT_EQ(store_->CashOut(Payout(player.userId, "a")).value(), PayoutOutcome::Accepted);
    ASSERT_EQ(store_->CashOut(Payout(player.userId, "b")).value(), PayoutOutcome::Insufficient);
    int64_t id = store_->ListCashOuts("pending").value()[0].id;
    EXPECT_TRUE(store_->DecideCashOut(id, false, 3000, DebitSnapshot).value());
    EXPECT_FALSE(store_->DecideCashOut(id, true, 3000, DebitSnapshot).value());  // no longer pending
    EXPECT_EQ(store_->ListCashOuts("rejected").value().size(), 1u);
    EXPECT_EQ(store_->CashOut(Payout(player.userId, "c")).value(), PayoutOutcome::Accepted);
    int64_t second = store_->ListCashOuts("pending").value()[0].id;
    EXPECT_TRUE(store_->DecideCashOut(second, true, 3000, DebitSnapshot).value());
    EXPECT_EQ(store_->ListCashOuts("approved").value().size(), 1u);
}

TEST_P(StoreIntegrationTest, ASchemaNewerThanTheProgramIsRefused) {
    store_.reset();
    auto again = OpenStore(address_, 1);  // reopening an up-to-date schema is fine
    ASSERT_TRUE(again) << again.error;
    again->reset();
    auto connection = GetParam() == "sqlite" ? SqliteConnection::Open(address_.substr(7))
                                             : PostgresConnection::Open(address_);
    ASSERT_TRUE(connection);
    ASSERT_TRUE(
        (*connection)->Exec("INSERT INTO schema_version (version) VALUES (?1)", {LatestSchemaVersion() + 1}));
    auto refused = OpenStore(address_, 1);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error.find("newer"), std::string::npos) << refused.error;
}

TEST_P(StoreIntegrationTest, NodesStartingTogetherOnAnEmptyDatabaseMigrateItOnce) {
    std::string fresh = GetParam() == "sqlite" ? "sqlite:" + temp_.File("fresh.db") : Cluster().NewDatabase();
    std::vector<std::string> errors(4);
    AtOnce(4, [&](int i) {
        auto store = OpenStore(fresh, 2);
        if (!store) errors[i] = store.error;
    });
    for (const std::string& error : errors) EXPECT_EQ(error, "");
    auto connection =
        GetParam() == "sqlite" ? SqliteConnection::Open(fresh.substr(7)) : PostgresConnection::Open(fresh);
    ASSERT_TRUE(connection);
    auto versions = (*connection)->Query("SELECT COUNT(*) FROM schema_version", {});
    ASSERT_TRUE(versions);
    EXPECT_EQ(AsInt((*versions)[0][0]), LatestSchemaVersion());
}

TEST_P(StoreIntegrationTest, TwoServiceNodesShareOneDatabase) {
    store_.reset();
    auto a = ServiceHost::Start(TestConfig(address_));
    auto b = ServiceHost::Start(TestConfig(address_));
    ASSERT_TRUE(a && b);
    ServiceClient nodeA((*a)->ApiPort(), "test-signing-key"), nodeB((*b)->ApiPort(), "test-signing-key");
    SignedIn player = nodeA.SignIn("shared-device");
    EXPECT_EQ(nodeB.SignIn("shared-device").user.value("UserId", ""), player.user.value("UserId", ""));
    PlayerRecord record;
    record.userId = player.user.value("UserId", "");
    record.dollar = 150;
    EXPECT_EQ(nodeB.Upload(record, player.token), "0000");  // a token from node A works on node B
    std::string codes[2];
    std::thread first([&] { codes[0] = nodeA.CashOut(record.userId, 0, 100, "node-a", player.token); });
    std::thread second([&] { codes[1] = nodeB.CashOut(record.userId, 0, 100, "node-b", player.token); });
    first.join();
    second.join();
    std::sort(std::begin(codes), std::end(codes));
    EXPECT_EQ(codes[0], "1005");
    EXPECT_EQ(codes[1], "1006");
    EXPECT_EQ((*a)->GetStore().ListCashOuts("").value().size(), 1u);
    EXPECT_EQ(nodeA.RequestCode("0000"), nodeB.RequestCode("0000"));  // one draw for every node
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreIntegrationTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace Corvane
