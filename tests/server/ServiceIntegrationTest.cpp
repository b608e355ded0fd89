// The real service on 127.0.0.1, spoken to over HTTP as the game speaks to it.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "games/GameSnapshot.h"
#include "server/RawHttp.h"
#include "server/ServiceFixture.h"
#include "store/OpenStore.h"

namespace Corvane {
namespace {

constexpr int64_t kDaySeconds = 86400;

class ServiceIntegrationTest : public ServiceFixture {
protected:
    // A signed-in player whose uploaded record holds `dollars` and `coins`.
    SignedIn PlayerWith(const std::string& device, double dollars, int32_t coins,
                        PlayerRecord* out = nullptr) {
        SignedIn player = Client().SignIn(device);
        PlayerRecord record;
        record.userId = player.user.value("UserId", "");
        record.version = 3;
        record.dollar = dollars;
        record.coin = coins;
        // A non-fatal check, because this function returns a value and GoogleTest's ASSERT macros
        // need a void one.
        EXPECT_EQ(Client().Upload(record, player.token), "0000");
        if (out) *out = record;
        return player;
    }
    // Moves the service's clock through the admin port, so days pass without waiting. Shifts add
    // up: 6 days and then 1 day make 7.
    void ShiftClock(int64_t seconds) {
        auto res = Admin().Post(("/test/clock?shift=" + std::to_string(seconds)).c_str());
        ASSERT_TRUE(res && res->status == 200);
    }
    // Counts rows in the store directly, without HTTP, so a test sees what was recorded and not
    // just what was answered.
    size_t LedgerRows() { return Host().GetStore().ListCashOuts("").value().size(); }
};

// Follows one account along a chain: found by device, linked to a social id, then found by that id
// from a second device. The last sign-in, with neither known, must produce a different player.
TEST_F(ServiceIntegrationTest, SignInFindsPlayersByDeviceAndBySocialId) {
    SignedIn first = Client().SignIn("device-1");
    ASSERT_EQ(first.user.value("name", ""), "UserData");
    const std::string userId = first.user.value("UserId", "");
    EXPECT_FALSE(userId.empty());
    EXPECT_EQ(first.token.size(), 64u);

    SignedIn again = Client().SignIn("device-1");  // a known device
    EXPECT_EQ(again.user.value("UserId", ""), userId);
    EXPECT_NE(again.token, first.token);

    SignedIn linked = Client().SignIn("device-1", "fb-100");  // the device's player links a social id
    EXPECT_EQ(linked.user.value("UserId", ""), userId);

    SignedIn otherDevice = Client().SignIn("device-2", "fb-100");  // the social id on a new device
    EXPECT_EQ(otherDevice.user.value("UserId", ""), userId);

    SignedIn stranger = Client().SignIn("device-3");
    EXPECT_NE(stranger.user.value("UserId", ""), userId);
}

// The hold belongs to the device, not to the account: at the same moment the new device gets 1013
// and the old one is paid. The balance of 250 covers the two payments of 100 that succeed, so a
// held attempt that was charged anyway would make the last one fail.
TEST_F(ServiceIntegrationTest, ANewDeviceOfALinkedAccountHoldsCashOutsForAWeek) {
    SignedIn home = PlayerWith("device-home", 250, 0);
    const std::string userId = home.user.value("UserId", "");
    ASSERT_TRUE(Client().SignIn("device-home", "fb-7").token.size());
    SignedIn fresh = Client().SignIn("device-new", "fb-7");
    ASSERT_EQ(fresh.user.value("UserId", ""), userId);
    EXPECT_EQ(Client().CashOut(userId, 0, 100, "hold-1", fresh.token), "1013");
    // This token was issued before the second sign-in on the same device, so a later sign-in does
    // not cancel earlier tokens.
    EXPECT_EQ(Client().CashOut(userId, 0, 100, "home-1", home.token), "1005");
    ShiftClock(6 * kDaySeconds);  // tokens stay valid while used
    EXPECT_EQ(Client().CashOut(userId, 0, 100, "hold-2", fresh.token), "1013");
    // Together with the 6 days above this makes 7 days and 60 s, just past the hold.
    ShiftClock(kDaySeconds + 60);
    EXPECT_EQ(Client().CashOut(userId, 0, 100, "hold-3", fresh.token), "1005");
}

TEST_F(ServiceIntegrationTest, SignInRefusesBadSignaturesAndMalformedRequests) {
    const std::string body = AuthBody("device-x", "");
    const std::string key = "test-signing-key";
    std::string altered = body;
    // Both names have 8 characters, so the altered text keeps its length and differs by one
    // letter.
    altered.replace(altered.find("device-x"), 8, "device-y");
    const std::pair<std::string, std::string> refusals[] = {
        {body, "0123456789abcdef0123456789abcdef"},
        {body, ""},
        {altered, SignBody(key, body)},  // the signature of another text
        {body, SignBody("other-key", body)},
    };
    for (const auto& [text, signature] : refusals)
        EXPECT_EQ(Client().Code("/corvane/auth", text, signature), "1002") << text;
    const std::string malformed[] = {
        "not json",
        R"({"name":"AuthRequest","FacebookId":null})",
        R"({"name":"UserData","DeviceId":"d"})",
        R"({"name":"AuthRequest","DeviceId":42})",
    };
    // These texts carry a correct signature, so they get past that check and are refused for their
    // content: 1010, not 1002.
    for (const std::string& text : malformed)
        EXPECT_EQ(Client().Code("/corvane/auth", text, SignBody(key, text)), "1010") << text;
}

// The version decides: 5 is stored, 5 again replaces it, and 4 is refused with 1004. The stale
// record carries 1 coin, so the 800 read back at the end shows that it changed nothing.
TEST_F(ServiceIntegrationTest, UploadsAreTakenAtATieRefusedWhenStaleAndAnsweredWithACode) {
    SignedIn player = Client().SignIn("device-u");
    PlayerRecord record;
    record.userId = player.user.value("UserId", "");
    record.version = 5;
    record.coin = 700;
    record.name = "Ann";
    auto reply = Client().PostJson("/corvane/knife", UserDataBody(record), player.token);
    // A UserData reply would start the game's sign-in handler again: uploads get a plain code.
    EXPECT_EQ(reply, Json::parse(R"({"name":"ResultCode","Code":"0000"})"));
    record.coin = 800;
    EXPECT_EQ(Client().Upload(record, player.token), "0000");  // the same version again
    PlayerRecord stale = record;
    stale.version = 4;
    stale.coin = 1;
    EXPECT_EQ(Client().Upload(stale, player.token), "1004");

    SignedIn back = Client().SignIn("device-u");
    EXPECT_EQ(back.user.value("Version", 0), 5);
    EXPECT_EQ(back.user.value("Coin", 0), 800);
    EXPECT_EQ(back.user.value("UserName", ""), "Ann");
    // The snapshot has to come back as the same text, character for character.
    EXPECT_EQ(back.user.value("GameData", ""), SnapshotOf(record));
}

// Two kinds of refusal: 1003 when the token does not belong to the player named, 1010 when the
// token is good but the message is malformed or contradicts itself.
TEST_F(ServiceIntegrationTest, TamperedUploadsAreRefused) {
    SignedIn mine = Client().SignIn("device-a");
    SignedIn theirs = Client().SignIn("device-b");
    PlayerRecord record;
    record.userId = mine.user.value("UserId", "");
    record.coin = 10;
    EXPECT_EQ(Client().Upload(record, theirs.token), "1003");  // another player's id for this token
    // Has the length of a real token, so it is refused for being unknown and not for its shape.
    EXPECT_EQ(Client().Upload(record, std::string(64, 'a')), "1003");
    EXPECT_EQ(Client().Upload(record, ""), "1003");

    Json disagreeing = Json::parse(UserDataBody(record));
    disagreeing["Coin"] = 999999;  // the message says more than its snapshot
    EXPECT_EQ(Client().Code("/corvane/knife", disagreeing.dump(), mine.token), "1010");
    for (const char* key : {"Coin", "Version", "Ads"}) {
        Json bad = Json::parse(UserDataBody(record));
        bad[key] = -1;
        EXPECT_EQ(Client().Code("/corvane/knife", bad.dump(), mine.token), "1010") << key;
        // This is 2^32, one past what 32 unsigned bits hold. Cut to 32 bits it would become 0,
        // which equals the Ads in the snapshot, so the range must be checked before narrowing.
        bad[key] = 4294967296LL;
        EXPECT_EQ(Client().Code("/corvane/knife", bad.dump(), mine.token), "1010") << key;
    }
    Json noSnapshot = Json::parse(UserDataBody(record));
    noSnapshot["GameData"] = "['[]']";
    EXPECT_EQ(Client().Code("/corvane/knife", noSnapshot.dump(), mine.token), "1010");
    EXPECT_EQ(Client().Code("/corvane/knife", R"({"name":"Nothing"})", mine.token), "1010");
    // The untouched record still goes through with the same token and version, so the refusals
    // above neither ended the session nor raised the stored version.
    EXPECT_EQ(Client().Upload(record, mine.token), "0000");
}

// The week is counted from the last use. After two shifts the token is 12 days old but was used 6
// days ago, so it passes; 7 days and 1 s without use end it.
TEST_F(ServiceIntegrationTest, TokensExpireAfterAWeekUnusedAndASignInRenewsThem) {
    PlayerRecord record;
    SignedIn player = PlayerWith("device-t", 0, 0, &record);
    ShiftClock(6 * kDaySeconds);
    EXPECT_EQ(Client().Upload(record, player.token), "0000");
    ShiftClock(6 * kDaySeconds);
    EXPECT_EQ(Client().Upload(record, player.token), "0000");  // used within the week: still valid
    ShiftClock(7 * kDaySeconds + 1);
    EXPECT_EQ(Client().Upload(record, player.token), "1003");
    SignedIn renewed = Client().SignIn("device-t");
    EXPECT_EQ(renewed.user.value("UserId", ""), record.userId);
    EXPECT_EQ(Client().Upload(record, renewed.token), "0000");
}

TEST_F(ServiceIntegrationTest, BodiesOverTheCapAre413AlsoWhenChunked) {
    // 102400 bytes against a cap of 65536. This first post states its length up front.
    const std::string huge(100 * 1024, 'x');
    auto sized = Client().Post("/corvane/knife", huge, "");
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->status, 413);

    size_t sent = 0;
    // A content provider without a length makes the library send chunks, so the service has to
    // count as it reads. At 4096 bytes a call, 16 chunks reach exactly 65536 and the 17th passes
    // the cap.
    auto chunked = Client().Raw().Post(
        "/corvane/knife",
        [&](size_t, httplib::DataSink& sink) {
            if (sent >= huge.size()) {
                sink.done();
                return true;
            }
            sink.write(huge.data() + sent, 4096);
            sent += 4096;
            return true;
        },
        "application/json");
    // The service answers 413 and closes as soon as the cap is passed; a client still writing may
    // see the close before it reads the answer, so a connection dropped mid-body is the same refusal.
    if (chunked)
        EXPECT_EQ(chunked->status, 413);
    else
        EXPECT_TRUE(chunked.error() == httplib::Error::Write || chunked.error() == httplib::Error::Read)
            << httplib::to_string(chunked.error());
    EXPECT_EQ(Client().RequestCode("0003").value("name", ""), "RankingInfo");  // still serving
}

TEST_F(ServiceIntegrationTest, RequestCodesAreWellFormedWithoutAToken) {
    Json lotto = Client().RequestCode("0000");
    ASSERT_EQ(lotto.value("name", ""), "LottoData");
    EXPECT_TRUE(IsLottoNumbers(lotto.value("Number", "")));
    EXPECT_LE(lotto.value("Timestamp", 0LL), Host().Clock().Now());
    // The draw's time must lie within the last day: not in the future, and less than 86400 s old.
    EXPECT_GT(lotto.value("Timestamp", 0LL), Host().Clock().Now() - kDaySeconds);
    EXPECT_EQ(Client().RequestCode("0000"), lotto);  // one draw a day

    Json ranking = Client().RequestCode("0002");
    ASSERT_EQ(ranking.value("name", ""), "Ranking");
    // Nobody has signed in yet, so the list has three entries even with no players in the store.
    ASSERT_EQ(ranking["Winners"].size(), 3u);
    for (int i = 0; i < 2; ++i) EXPECT_GE(ranking["Winners"][i]["Coin"], ranking["Winners"][i + 1]["Coin"]);

    Json info = Client().RequestCode("0003");
    EXPECT_EQ(info.value("name", ""), "RankingInfo");
    // The deadline has to fall on a whole multiple of 86400 s, the boundary between two days, and
    // still lie ahead.
    EXPECT_EQ(info.value("Deadline", 0LL) % kDaySeconds, 0);
    EXPECT_GT(info.value("Deadline", 0LL), Host().Clock().Now());
    EXPECT_EQ(Client().RequestCode("0001").value("name", ""), "WinnerData");
    EXPECT_EQ(Client().RequestCode("0009").value("Code", ""), "1011");
}

// The leaderboard ranks by the score in the snapshot's board table: the record's own coin stays 0,
// yet the winner's Coin reads 99999.
TEST_F(ServiceIntegrationTest, TheLeaderboardShowsRealScoresAndTheTestModeSetsTheNextDraw) {
    SignedIn player = Client().SignIn("device-l");
    PlayerRecord record;
    record.userId = player.user.value("UserId", "");
    record.name = "Top Player";
    record.score = 99999;
    ASSERT_EQ(Client().Upload(record, player.token), "0000");
    Json ranking = Client().RequestCode("0002");
    ASSERT_EQ(ranking["Winners"].size(), 3u);
    EXPECT_EQ(ranking["Winners"][0]["UserName"], "Top Player");
    EXPECT_EQ(ranking["Winners"][0]["Coin"], 99999);

    // The numbers apply to the next draw, so the test moves the clock on a day before it reads
    // them. Six equal numbers are refused with 400.
    ASSERT_EQ(Admin().Post("/test/lotto?numbers=1,2,3,4,5,6")->status, 200);
    EXPECT_EQ(Admin().Post("/test/lotto?numbers=1,1,1,1,1,1")->status, 400);
    ShiftClock(kDaySeconds);
    EXPECT_EQ(Client().RequestCode("0000").value("Number", ""), "1,2,3,4,5,6");
    // Yesterday's best player is the raffle winner and the previous period's winner.
    EXPECT_EQ(Client().RequestCode("0001").value("UserName", ""), "Top Player");
    EXPECT_EQ(Client().RequestCode("0003").value("WinnerName", ""), "Top Player");
}

// Dollars travel as 32-bit floats, so a payout may take up to half a cent more than the balance; the
// record then holds zero: a negative balance would make every later sign-in reply unreadable to the game.
TEST_F(ServiceIntegrationTest, APayoutWithinHalfACentOfTheBalanceLeavesZeroNotLess) {
    PlayerRecord record;
    // 100 - 99.996 = 0.004, less than half a cent, so the payout of 100 is allowed.
    SignedIn player = PlayerWith("device-z", 99.996, 0, &record);
    ASSERT_EQ(Client().CashOut(record.userId, 0, 100, "z-1", player.token), "1005");
    SignedIn again = Client().SignIn("device-z");
    ASSERT_EQ(again.user.value("name", ""), "UserData");
    // The fallback of -1 makes a missing field fail; a fallback of 0 would hide it.
    EXPECT_EQ(again.user.value("Dollar", -1.0), 0.0);
    // The debit has to reach the balance inside the snapshot as well, not only the field of the
    // reply.
    auto facts = ReadSnapshotFacts(again.user.value("GameData", ""));
    ASSERT_TRUE(facts) << facts.error;
    EXPECT_EQ(facts->profile.dollar, 0.0);
}

TEST_F(ServiceIntegrationTest, TheTestModeControlsTakePostsWithoutABody) {
    // As "curl -X POST URL" sends them: no body and no length.
    int64_t before = Host().Clock().Now();
    for (const char* path : {"/test/clock?shift=3600", "/test/lotto?numbers=7,8,9,10,11,12",
                             "/test/raffle?userId=u-7&name=Seven&avatar=http://127.0.0.1/a.png"}) {
        std::string answer = BodylessPost(Host().AdminPort(), path);
        // rfind with position 0 can match only at the start, so this asks whether the raw answer
        // begins with that status line.
        EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << path << ": " << answer;
    }
    // At least 3600 and not exactly, since real time also passes during the test.
    EXPECT_GE(Host().Clock().Now(), before + 3600);
    EXPECT_EQ(Client().RequestCode("0001").value("UserName", ""), "Seven");
    EXPECT_EQ(BodylessPost(Host().AdminPort(), "/test/clock?shift=soon").rfind("HTTP/1.1 400", 0), 0u);
    // A body sent anyway is read and dropped.
    EXPECT_EQ(Admin().Post("/test/clock?shift=1", "ignored", "text/plain")->status, 200);
}

// Starts from 150 dollars and 50000 coins and follows the balance through refusals, a race, a
// replay and a coin payout. Row counts after the steps show which requests reached the ledger.
TEST_F(ServiceIntegrationTest, CashOutsPayOnceFromTheRecordedBalance) {
    PlayerRecord record;
    SignedIn player = PlayerWith("device-c", 150, 50000, &record);
    const std::string& id = record.userId;
    EXPECT_EQ(Client().CashOut(id, 0, 101, "r0", player.token), "1010");   // not in the catalogue
    EXPECT_EQ(Client().CashOut(id, 0, -100, "r0", player.token), "1010");  // negative
    EXPECT_EQ(Client().CashOut(id, 0, 100, "r0", player.token, "not-an-address"), "1007");
    EXPECT_EQ(Client().CashOut(id, 0, 100, "r0", Client().SignIn("device-other").token), "1003");
    // All four refusals above share the id r0, and none of them may leave a row.
    EXPECT_EQ(LedgerRows(), 0u);

    // Two at once for a balance that covers one.
    std::vector<std::string> codes(2);
    // Each thread writes its own element of `codes`, whose size is fixed beforehand, so no lock is
    // needed; the values are read after the joins.
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] {
            // Each thread has its own client and so its own connection, which lets the two
            // requests overlap in the service.
            ServiceClient own(Host().ApiPort(), "test-signing-key");
            // Different request ids make these two separate payouts. With one id the second would
            // count as a replay and be answered 1005 as well.
            codes[i] = own.CashOut(id, 0, 100, "race-" + std::to_string(i), player.token);
        });
    for (auto& t : threads) t.join();
    // Which thread wins is open, so the codes are sorted: one payout fits into 150, the other
    // finds 50 left and gets 1006.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"1005", "1006"}));
    EXPECT_EQ(LedgerRows(), 1u);
    // The ledger tells which of the two ids was paid, and that one is sent again: same answer, no
    // new row.
    const std::string winner = Host().GetStore().ListCashOuts("pending").value()[0].requestId;
    EXPECT_EQ(Client().CashOut(id, 0, 100, winner, player.token), "1005");  // a replay pays nothing more
    EXPECT_EQ(LedgerRows(), 1u);

    // 60000 is more than the 50000 coins held and is refused; 40000 then leaves the 10000 checked
    // below.
    EXPECT_EQ(Client().CashOut(id, 1, 60000, "card-big", player.token), "1006");
    EXPECT_EQ(Client().CashOut(id, 1, 40000, "card", player.token), "1005");
    EXPECT_EQ(LedgerRows(), 2u);

    SignedIn back = Client().SignIn("device-c");
    EXPECT_NEAR(back.user.value("Dollar", 0.0), 50, 0.001);
    EXPECT_EQ(back.user.value("Coin", 0), 10000);
    // The record was uploaded at version 3 and ends at 9 after two paid debits; the refusals and
    // the replay add nothing.
    EXPECT_EQ(back.user.value("Version", 0), record.version + 6);  // each debit wins over an unaware game
    // Balance and version are stored twice, in the reply's fields and in its snapshot, and a debit
    // has to change both alike.
    auto facts = ReadSnapshotFacts(back.user.value("GameData", ""));
    ASSERT_TRUE(facts) << facts.error;
    EXPECT_EQ(facts->profile.coin, 10000);
    EXPECT_NEAR(facts->profile.dollar, 50, 0.001);
    EXPECT_EQ(facts->profile.version, back.user.value("Version", 0));
}

TEST_F(ServiceIntegrationTest, HttpErrorsOnlyForWrongMethodsAndPaths) {
    auto get = Client().Raw().Get("/corvane/auth");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);
    // Requests are built by hand so that one loop can send six different methods. Each path
    // accepts POST only, so all 18 combinations must give 405.
    for (const char* method : {"GET", "HEAD", "PUT", "PATCH", "DELETE", "OPTIONS"})
        for (const char* path : {"/corvane/auth", "/corvane/knife", "/corvane/glimra"}) {
            httplib::Request request;
            request.method = method;
            request.path = path;
            auto res = Client().Raw().send(request);
            ASSERT_TRUE(res) << method << " " << path;
            EXPECT_EQ(res->status, 405) << method << " " << path;
        }
    auto nowhere = Client().Post("/corvane/other", "{}", "");
    ASSERT_TRUE(nowhere);
    EXPECT_EQ(nowhere->status, 404);
    // A post with no body and no length is an empty message, refused with a code like any other.
    std::string bodyless = BodylessPost(Host().ApiPort(), "/corvane/knife");
    EXPECT_EQ(bodyless.rfind("HTTP/1.1 200", 0), 0u) << bodyless;
    EXPECT_NE(bodyless.find(R"("Code":"1010")"), std::string::npos) << bodyless;
    EXPECT_EQ(Admin().Get("/healthz")->status, 200);
    EXPECT_EQ(Admin().Get("/readyz")->status, 200);
    // Makes sure that at least one RequestCode has been counted before the metrics are read.
    Client().RequestCode("0003");
    std::string metrics = Admin().Get("/metrics")->body;
    // For a reply that is not a ResultCode the `code` label carries the reply's name. The search
    // stops before the remaining labels and the value, which may vary.
    EXPECT_NE(
        metrics.find(
            "corvane_requests_total{path=\"/corvane/glimra\",name=\"RequestCode\",code=\"RankingInfo\""),
        std::string::npos);
    EXPECT_NE(metrics.find("corvane_request_seconds_bucket{le=\"+Inf\"}"), std::string::npos);
}

// Runs the admin server alone, without a host, to see its draining state from outside. Draining
// changes /readyz to 503 while /healthz stays 200: the process is alive but wants no new work.
TEST(AdminServerIntegrationTest, ReadyzTurns503WhileDraining) {
    TempDir temp;
    auto store = OpenStore("sqlite:" + temp.File("admin.db"), 1);
    ASSERT_TRUE(store);
    Metrics metrics;
    ServiceClock clock;
    JsonLog log(LogLevel::Error, true);
    // The final false turns test mode off, which is why the clock control below answers 404.
    AdminServer admin(**store, metrics, clock, log, false);
    // Port 0 lets the system choose and Bind returns the choice, so the port is known before the
    // serving thread starts.
    int port = admin.Bind("127.0.0.1", 0).value();
    std::thread serving([&] { admin.Run(); });
    httplib::Client client("127.0.0.1", port);
    EXPECT_EQ(client.Get("/readyz")->status, 200);
    EXPECT_EQ(client.Post("/test/clock?shift=5")->status, 404);  // no test mode, no clock control
    admin.SetDraining();
    EXPECT_EQ(client.Get("/readyz")->status, 503);
    EXPECT_EQ(client.Get("/healthz")->status, 200);
    // Stop has to come before the join, which waits for Run to return. Without the join,
    // destroying the running thread object would end the whole test program.
    admin.Stop();
    serving.join();
}

class RateLimitIntegrationTest : public ServiceFixture {
protected:
    // Replaces the base SetUp instead of calling it, so the service starts once, with the small
    // limits.
    void SetUp() override {
        ServerConfig config = TestConfig("sqlite:" + temp_.File("service.db"));
        config.http.requestCodeBurst = 3;
        // One a minute is slow enough that the allowance does not refill between the calls of a
        // quick test.
        config.http.requestCodesPerMinute = 1;
        config.http.signInBurst = 2;
        config.http.signInsPerMinute = 1;
        StartService(config);
    }
};

// The two kinds of request have separate allowances: three request codes pass and the fourth gets
// 1008, yet two sign-ins still pass before the third is refused. The counter ends at 2, one
// refusal of each kind.
TEST_F(RateLimitIntegrationTest, RequestCodesAndSignInsAreLimitedPerAddress) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Client().RequestCode("0003").value("name", ""), "RankingInfo");
    EXPECT_EQ(Client().RequestCode("0003").value("Code", ""), "1008");
    EXPECT_FALSE(Client().SignIn("d1").token.empty());
    EXPECT_FALSE(Client().SignIn("d2").token.empty());
    SignedIn limited = Client().SignIn("d3");
    EXPECT_TRUE(limited.token.empty());
    EXPECT_EQ(limited.user.value("Code", ""), "1008");
    EXPECT_NE(Admin().Get("/metrics")->body.find("corvane_rate_limited_total 2"), std::string::npos);
}

// Many players connecting at the same moment, as after a restart of the service.
class ConnectionBurstIntegrationTest : public ServiceFixture {
protected:
    static constexpr int kPlayers = 200;
    void SetUp() override {
        ServerConfig config = TestConfig("sqlite:" + temp_.File("service.db"));
        // 200 + 8 = 208 threads, more than there are clients.
        config.http.threads = kPlayers + 8;
        config.http.signInsPerMinute = config.http.signInBurst = 1e9;
        StartService(config);
    }
};

TEST_F(ConnectionBurstIntegrationTest, EveryPlayerOfABurstSignsInAndUploads) {
    // One slot for each player, written by that player's thread alone and read after the joins, so
    // no lock is needed. An empty text means success.
    std::vector<std::string> failures(kPlayers);
    // Holds every thread until the last has arrived, so the sign-ins start together. The count
    // must equal the number of threads, or they would wait forever.
    std::latch ready(kPlayers);
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i)
        threads.emplace_back([&, i] {
            ServiceClient own(Host().ApiPort(), "test-signing-key");
            ready.arrive_and_wait();
            SignedIn player = own.SignIn("burst-" + std::to_string(i));
            if (player.token.empty()) {
                failures[i] = "sign-in failed";
                return;
            }
            PlayerRecord record;
            record.userId = player.user.value("UserId", "");
            record.version = 3;
            if (std::string code = own.Upload(record, player.token); code != "0000")
                failures[i] = "upload answered " + code;
        });
    for (auto& t : threads) t.join();
    for (int i = 0; i < kPlayers; ++i) EXPECT_EQ(failures[i], "") << "player " << i;
    // The limit of 400 is twice the number expected, so surplus players would show up in the count
    // instead of being cut off.
    EXPECT_EQ(Host().GetStore().ListPlayers(2 * kPlayers).value().size(), size_t{kPlayers});
}

}  // namespace
}  // namespace Corvane
