// The operator console's parts that need no listener: risk flags, the password, sessions, escaping,
// and the configuration check with the shipped sample config.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "app/ConfigCheck.h"
#include "console/ConsolePages.h"
#include "console/ConsoleSessions.h"
#include "console/OperatorPassword.h"
#include "console/RiskFlags.h"
#include "support/TempDir.h"

namespace Corvane {
namespace {

// Checks the console's parts by direct calls, with files in a temporary folder and with times
// passed in as arguments, so nothing has to wait or listen. The flag and configuration tests share
// one pattern: start from a value that raises nothing, change one thing, and expect exactly one
// result. A new rule therefore needs a row of its own and must stay silent on the quiet review and
// the valid configuration. The last tests tie the shipped sample to the same loader and checker,
// so a new configuration key must also be added to the sample.
std::string WriteFile(const TempDir& temp, const std::string& name, const std::string& text,
                      mode_t mode = 0600) {
    std::string path = temp.File(name);
    std::ofstream(path) << text;
    chmod(path.c_str(), mode);
    return path;
}

TEST(ConsoleRiskFlags, EachFactRaisesItsFlag) {
    const int64_t at = 1'000'000;
    CashOutReview quiet;
    quiet.row.createdAt = at;
    // Thirty days old, against the one hour that raises "new-player" below.
    quiet.playerCreatedAt = at - 30 * 86400;
    quiet.playerUpdatedAt = at;
    // The count includes the request under review, so 1 is normal and 2 is the first value that
    // raises a flag.
    quiet.pendingOfPlayer = 1;
    struct Case {
        const char* flag;
        std::function<void(CashOutReview&)> make;
    };
    // Each row moves one fact off the quiet review. For "changed-since" one second is enough: an
    // update at the very time of the request is quiet, one at `at + 1` is not.
    const Case cases[] = {
        {"new-player", [&](CashOutReview& r) { r.playerCreatedAt = at - 3600; }},
        {"new-device", [](CashOutReview& r) { r.devicesLinkedBefore = 1; }},
        {"several-pending", [](CashOutReview& r) { r.pendingOfPlayer = 2; }},
        {"shared-account", [](CashOutReview& r) { r.otherPlayersSameEmail = 1; }},
        {"changed-since", [&](CashOutReview& r) { r.playerUpdatedAt = at + 1; }},
    };
    EXPECT_TRUE(RiskFlags(quiet).empty());
    for (const Case& c : cases) {
        CashOutReview review = quiet;
        c.make(review);
        // Comparing the whole vector also shows that the change raised no other flag.
        EXPECT_EQ(RiskFlags(review), std::vector<std::string>{c.flag}) << c.flag;
    }
}

TEST(ConsolePassword, MatchesOnlyTheFilesFirstLine) {
    TempDir temp;
    // The first line ends in CR LF, and neither character may become part of the password.
    auto password = OperatorPassword::FromFile(WriteFile(temp, "pw", "correct horse\r\nsecond line\n"));
    ASSERT_TRUE(password) << password.error;
    EXPECT_TRUE(password->Matches("correct horse"));
    // In turn: nothing, a prefix, the line with its CR, the whole text, and a different letter
    // case.
    for (const char* wrong :
         {"", "correct", "correct horse\r", "correct horse\nsecond line", "Correct horse"})
        EXPECT_FALSE(password->Matches(wrong)) << wrong;
}

TEST(ConsolePassword, AMissingOrEmptyFileIsAnErrorThatQuotesNothingOfIt) {
    TempDir temp;
    EXPECT_FALSE(OperatorPassword::FromFile(temp.File("absent")));
    // An empty first line counts as no password even though text follows, and the error must not
    // repeat that text.
    auto empty = OperatorPassword::FromFile(WriteFile(temp, "empty", "\nsecret-on-line-two\n"));
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error.find("secret"), std::string::npos);
}

TEST(ConsoleSessionTable, SessionsExpireWhenIdleAndLiveWhileUsed) {
    using namespace std::chrono;
    // Signed-in sessions last 30 idle minutes, visitors 5, and the table holds 8.
    ConsoleSessions sessions(minutes(30), minutes(5), 8);
    // A made-up instant; the checks below move it by adding minutes instead of sleeping.
    auto t0 = ConsoleSessions::Clock::time_point{} + hours(1);
    std::string operatorId = sessions.Open(true, t0);
    std::string visitorId = sessions.Open(false, t0);
    auto op = sessions.Find(operatorId, t0);
    ASSERT_TRUE(op);
    EXPECT_TRUE(op->signedIn);
    EXPECT_EQ(op->csrf.size(), 64u);
    EXPECT_NE(op->csrf, sessions.Find(visitorId, t0)->csrf);
    // A successful `Find` restarts the idle time. Found at 29, the session lasts to 59; found
    // again at 58, it lasts to 88, so the look-up at 89 fails.
    EXPECT_TRUE(sessions.Find(operatorId, t0 + minutes(29)));  // renews
    EXPECT_TRUE(sessions.Find(operatorId, t0 + minutes(58)));
    // The visitor was last looked up at t0, so its five minutes are over.
    EXPECT_FALSE(sessions.Find(visitorId, t0 + minutes(6)));
    EXPECT_FALSE(sessions.Find(operatorId, t0 + minutes(89)));
    EXPECT_FALSE(sessions.Find("not-an-id", t0));
    std::string closed = sessions.Open(true, t0);
    sessions.Close(closed);
    EXPECT_FALSE(sessions.Find(closed, t0));
}

TEST(ConsoleSessionTable, AFullTableShedsTheSessionNearestItsEnd) {
    using namespace std::chrono;
    ConsoleSessions sessions(minutes(30), minutes(5), 2);
    auto t0 = ConsoleSessions::Clock::time_point{} + hours(1);
    std::string signedIn = sessions.Open(true, t0);
    sessions.Open(false, t0);
    // The table holds two, so every further `Open` must drop one. Visitors end five minutes after
    // opening, the last at t0 + 9 s + 5 min, while the operator's session runs to t0 + 30 min; the
    // one dropped is therefore a visitor. Strangers opening pages can't push the operator out.
    for (int i = 0; i < 10; ++i) sessions.Open(false, t0 + seconds(i));
    EXPECT_TRUE(sessions.Find(signedIn, t0 + seconds(10)));
}

TEST(ConsolePage, StoredTextIsEscaped) {
    // The ampersands of the produced entities must not be escaped again; the one `&` in the input
    // gives the one `&amp;`.
    EXPECT_EQ(HtmlEscape(R"(<a href="x">'&'</a>)"), "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
    PlayerRow player;
    player.userId = "u1";
    player.userName = "<script>alert(1)</script>";
    std::string page = PlayersPage({player}, "token");
    // The search covers the whole page, so the page's own markup may not hold a plain script tag
    // either.
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
}

TEST(ConsolePage, EveryFormOfASignedInPageCarriesTheToken) {
    CashOutReview review;
    review.row.id = 7;
    review.row.status = "pending";
    std::string page = CashOutsPage({review}, "pending", "tok123", "");
    size_t forms = 0, tokens = 0;
    // Searches for the tag's opening without its `>`, so forms with attributes count too.
    // Continuing at `at + 1` moves past the last hit and ends the loop.
    for (size_t at = page.find("<form"); at != std::string::npos; at = page.find("<form", at + 1)) ++forms;
    for (size_t at = page.find("name=\"csrf\" value=\"tok123\""); at != std::string::npos;
         at = page.find("name=\"csrf\" value=\"tok123\"", at + 1))
        ++tokens;
    EXPECT_EQ(forms, 3u);  // approve, reject, sign out
    EXPECT_EQ(tokens, forms);
}

class ConsoleConfigCheck : public ::testing::Test {
protected:
    // The baseline for the cases below: the password file exists and is private to its owner. The
    // database has only its folder, since the check doesn't need the file to be there.
    ServerConfig Valid() {
        ServerConfig config;
        config.db = "sqlite:" + temp.File("service.db");
        config.console.passwordFile = WriteFile(temp, "pw", "secret\n");
        return config;
    }
    TempDir temp;
};

TEST_F(ConsoleConfigCheck, NamesEachSettingThatCannotWork) {
    EXPECT_TRUE(CheckServerConfig(Valid()).Ok());
    struct Case {
        const char* problem;
        std::function<void(ServerConfig&)> make;
    };
    // Each row breaks one setting and gives a fragment of the message expected for it. A day has
    // 86400 seconds, so that draw offset is the first value past its end.
    const Case cases[] = {
        {"db folder", [](ServerConfig& c) { c.db = "sqlite:/no/such/folder/x.db"; }},
        {"db must be", [](ServerConfig& c) { c.db = "mysql://x"; }},
        {"console password file", [&](ServerConfig& c) { c.console.passwordFile = temp.File("absent"); }},
        {"tlsCert", [&](ServerConfig& c) { c.http.tlsCert = temp.File("absent.pem"); }},
        {"payouts lists", [](ServerConfig& c) { c.service.dollarPayouts.clear(); }},
        {"payouts.dollars", [](ServerConfig& c) { c.service.dollarPayouts = {-5}; }},
        {"lotto.drawOffsetSeconds", [](ServerConfig& c) { c.service.lottoDrawOffsetSeconds = 86400; }},
        {"dbConnections", [](ServerConfig& c) { c.dbConnections = 0; }},
        {"tokenIdleDays", [](ServerConfig& c) { c.service.tokenIdleSeconds = 0; }},
        {"publicBaseUrl", [](ServerConfig& c) { c.publicBaseUrl = "ftp://x"; }},
        {"same address", [](ServerConfig& c) { c.adminListen = c.listen; }},
        {"same address",
         [](ServerConfig& c) {
             c.listen = {"0.0.0.0", c.adminListen.port};
         }},
    };
    for (const Case& c : cases) {
        ServerConfig config = Valid();
        c.make(config);
        ConfigReport report = CheckServerConfig(config);
        // Exactly one problem: the broken setting must not cause follow-on messages. The assertion
        // also guards the index on the next line.
        ASSERT_EQ(report.problems.size(), 1u) << c.problem;
        EXPECT_NE(report.problems[0].find(c.problem), std::string::npos) << report.problems[0];
    }
}

TEST_F(ConsoleConfigCheck, WarnsOfSecretsEveryoneCanReadAndOfTestMode) {
    ServerConfig config = Valid();
    config.console.passwordFile = WriteFile(temp, "open-pw", "secret\n", 0644);
    config.testMode = true;
    ConfigReport report = CheckServerConfig(config);
    // Both findings are warnings, and warnings leave the report Ok.
    EXPECT_TRUE(report.Ok());
    ASSERT_EQ(report.warnings.size(), 2u);
    EXPECT_NE(report.warnings[0].find("every user"), std::string::npos);
}

TEST_F(ConsoleConfigCheck, TheConsoleIsRefusedOnANonLoopbackAdminAddress) {
    // The password file is never written here: the address alone must cause the refusal, and the
    // error must say so.
    auto config =
        LoadServerConfig({"--admin-listen", "0.0.0.0:8788", "--console-password-file", temp.File("pw")});
    ASSERT_FALSE(config);
    EXPECT_NE(config.error.find("loopback"), std::string::npos);
}

// The shipped sample is what operators start from: it must load, pass the check and show every key.
TEST_F(ConsoleConfigCheck, TheSampleConfigHoldsEveryKeyAndPasses) {
    std::string sample = std::string(TORVI_SOURCE_DIR) + "/packaging/service/config.json";
    // Replaces the sample's database and password file, which name places on an installed system,
    // with ones in the temporary folder.
    auto config = LoadServerConfig({"--config", sample, "--db", "sqlite:" + temp.File("x.db"),
                                    "--console-password-file", WriteFile(temp, "pw", "secret\n")});
    ASSERT_TRUE(config) << config.error;
    ConfigReport report = CheckServerConfig(*config);
    EXPECT_TRUE(report.Ok()) << (report.problems.empty() ? "" : report.problems[0]);

    std::ifstream in(sample);
    auto json = nlohmann::json::parse(in, nullptr, false, true);
    ASSERT_FALSE(json.is_discarded());
    std::set<std::string> present;
    // Flattens the sample to the dotted names the key list uses, one level deep: `{"console":
    // {"passwordFile": "x"}}` gives "console" and "console.passwordFile".
    for (const auto& [key, value] : json.items()) {
        present.insert(key);
        if (value.is_object())
            for (const auto& [nested, ignored] : value.items()) present.insert(key + "." + nested);
    }
    for (const std::string& key : ServerConfigKeys())
        EXPECT_TRUE(present.count(key)) << key << " is not in the sample";
}

}  // namespace
}  // namespace Corvane
