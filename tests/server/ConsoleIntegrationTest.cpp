// The operator console on a running service: signing in, the CSRF check on every post, decisions
// on the ledger with their audit lines, and what the pages show.
#include <gtest/gtest.h>

#include "server/ConsoleBrowser.h"
#include "store/Migrations.h"
#include "store/OpenStore.h"
#include "store/SqliteConnection.h"

namespace Corvane {
namespace {

using ConsoleTest = ConsoleFixture;

// The browser has no cookie yet. The bare /console forwards to the cash-out page and leaves the
// login check to that page, while the other three go to the login page. The client does not follow
// redirects by itself, so the 303 is visible here.
TEST_F(ConsoleTest, PagesNeedASignedInSession) {
    ConsoleBrowser browser(Host().AdminPort());
    for (const char* page : {"/console", "/console/cashouts", "/console/players", "/console/audit"}) {
        auto res = browser.Get(page);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 303) << page;
        EXPECT_EQ(res->get_header_value("Location"),
                  page == std::string("/console") ? "/console/cashouts" : "/console/login");
    }
    // The login page opens without a session and already sets the cookie. HttpOnly hides it from
    // scripts, SameSite=Strict keeps it off requests from other sites, and frame-ancestors 'none'
    // forbids showing the page in a frame.
    auto login = browser.Get("/console/login");
    ASSERT_TRUE(login);
    std::string cookie = login->get_header_value("Set-Cookie");
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
    EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);
    EXPECT_NE(login->get_header_value("Content-Security-Policy").find("frame-ancestors 'none'"),
              std::string::npos);
}

// A page of another site whose name resolves to 127.0.0.1 sends its own name as Host.
TEST_F(ConsoleTest, OnlyALoopbackHostIsAnswered) {
    // A plain client is used because ConsoleBrowser has no way to choose the Host header. The
    // second name begins with the loopback address, so comparing just the start of the name would
    // let it in.
    httplib::Client admin("127.0.0.1", Host().AdminPort());
    for (const auto& [host, status] :
         std::vector<std::pair<std::string, int>>{{"evil.example:8788", 403},
                                                  {"127.0.0.1.evil.example", 403},
                                                  {"localhost:8788", 200},
                                                  {"[::1]:8788", 200}}) {
        auto res = admin.Get("/console/login", {{"Host", host}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, status) << host;
    }
}

TEST_F(ConsoleTest, SignInRefusesAWrongPasswordAMissingTokenAndAForeignToken) {
    ConsoleBrowser browser(Host().AdminPort());
    // This is the right password without its last character, so a match on a part of it must not
    // do.
    EXPECT_FALSE(browser.SignIn("operator pass 4"));
    EXPECT_NE(browser.Page().find("Wrong password"), std::string::npos);

    // The password is right here and the login page was opened first, so the 403 can come only
    // from the missing token.
    ConsoleBrowser noToken(Host().AdminPort());
    noToken.Get("/console/login");
    auto res = noToken.Post("/console/login", {{"password", kPassword}}, false);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403);

    // A token from another browser's login page does not fit this one's session.
    ConsoleBrowser mine(Host().AdminPort()), other(Host().AdminPort());
    mine.Get("/console/login");
    other.Get("/console/login");
    // `mine` keeps its own cookie but sends the token of the other page. Both are genuine, but
    // they do not belong together.
    mine.SetToken(other.Token());
    res = mine.Post("/console/login", {{"password", kPassword}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403);

    ConsoleBrowser operatorBrowser(Host().AdminPort());
    EXPECT_TRUE(operatorBrowser.SignIn(kPassword));
    auto audit = Host().GetStore().RecentAudit(10);
    ASSERT_TRUE(audit);
    // Newest first: the successful sign-in, then the wrong password. The two posts stopped with
    // 403 left no line, otherwise there would be four.
    ASSERT_EQ(audit->size(), 2u);
    EXPECT_EQ((*audit)[0].action, "sign-in");
    EXPECT_EQ((*audit)[1].action, "sign-in refused");
}

TEST_F(ConsoleTest, SigningInReplacesTheSessionIdAndSigningOutEndsIt) {
    ConsoleBrowser browser(Host().AdminPort());
    // SignIn opens the login page itself. It is opened here beforehand to learn the session id
    // that is in use before signing in.
    browser.Get("/console/login");
    std::string before = browser.CookieValue();
    ASSERT_TRUE(browser.SignIn(kPassword));
    // An id known before the sign-in must not become a signed-in one.
    EXPECT_NE(browser.CookieValue(), before);
    std::string signedIn = browser.CookieValue();
    auto res = browser.Post("/console/logout", {});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 303);
    // The answer to the logout may have changed the browser's cookie, so the old value is put back
    // by hand. The redirect then shows that the server ended the session and did not just have the
    // cookie dropped.
    browser.SetCookie(signedIn);
    res = browser.Get("/console/cashouts");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 303);
}

TEST_F(ConsoleTest, ApprovingWritesTheLedgerTheDeciderAndTheAuditLine) {
    // The request is made in a fresh database, which is why its row has id 1 in the rest of the
    // test.
    std::string player = PendingCashOut("device-a");
    ConsoleBrowser browser(Host().AdminPort());
    ASSERT_TRUE(browser.SignIn(kPassword));
    // SignIn finishes by loading the cash-out list, so Page() holds that list already.
    EXPECT_NE(browser.Page().find("id=\"cashout-1\" data-status=\"pending\""), std::string::npos);
    EXPECT_NE(browser.Page().find("new-player"), std::string::npos);

    // The session is signed in and the form is valid, but the token is left out: the cookie alone
    // must not be enough to decide. The ledger is read afterwards to see that the row is still
    // pending.
    auto res = browser.Post("/console/cashouts/decide", {{"id", "1"}, {"decision", "approve"}}, false);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403);
    auto rows = Host().GetStore().ReviewCashOuts("", 0);
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0].row.status, "pending");

    // Loads the page again, as an operator would, and takes the token from its form for the next
    // post.
    browser.Get("/console/cashouts");
    res = browser.Post("/console/cashouts/decide", {{"id", "1"}, {"decision", "approve"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 303);
    // Follows the redirect by hand. The notice is on the page it leads to, not in the answer to
    // the post.
    browser.Get(res->get_header_value("Location"));
    EXPECT_NE(browser.Page().find("Cash-out 1 approved."), std::string::npos);
    rows = Host().GetStore().ReviewCashOuts("", 0);
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0].row.status, "approved");
    EXPECT_EQ((*rows)[0].decidedBy, "operator");
    EXPECT_GT((*rows)[0].row.decidedAt, 0);
    // Asks for the newest line alone, which must be the approval. The sign-in came before it.
    auto audit = Host().GetStore().RecentAudit(1);
    ASSERT_TRUE(audit);
    EXPECT_EQ((*audit)[0].action, "approve");
    EXPECT_EQ((*audit)[0].target, "cashout 1");
    EXPECT_EQ((*audit)[0].client, "127.0.0.1");

    // A second decision on the same row changes nothing.
    browser.Get("/console/cashouts?status=all");
    EXPECT_NE(browser.Page().find("id=\"cashout-1\" data-status=\"approved\""), std::string::npos);
    // The token is valid, so the 409 is about the row: it has left the pending state and cannot be
    // decided twice. It must still be found under "approved".
    res = browser.Post("/console/cashouts/decide", {{"id", "1"}, {"decision", "reject"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 409);
    EXPECT_EQ(Host().GetStore().ReviewCashOuts("approved", 0)->size(), 1u);
    (void)player;
}

TEST_F(ConsoleTest, RejectingGivesTheAmountBack) {
    std::string player = PendingCashOut("device-b");
    ConsoleBrowser browser(Host().AdminPort());
    ASSERT_TRUE(browser.SignIn(kPassword));
    // No page has to be loaded first, because the token from the list that SignIn opened is still
    // held.
    auto res = browser.Post("/console/cashouts/decide", {{"id", "1"}, {"decision", "reject"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 303);
    browser.Get("/console/players");
    // The player had $150 and asked for $100. Without the refund the page would show $50.
    EXPECT_NE(browser.Page().find("$150.00"), std::string::npos);
    browser.Get("/console/audit");
    // The angle brackets make sure that "reject" is the whole text of an element and not part of a
    // longer word.
    EXPECT_NE(browser.Page().find(">reject<"), std::string::npos);
    (void)player;
}

TEST_F(ConsoleTest, BadDecisionsAreRefusedWithoutTouchingTheLedger) {
    PendingCashOut("device-c");
    ConsoleBrowser browser(Host().AdminPort());
    ASSERT_TRUE(browser.SignIn(kPassword));
    // In turn: an unknown decision, an id with text behind the number, an id of twenty digits that
    // does not fit in 64 bits, and no id at all. Post adds the valid token to each, so the 400
    // comes from the form and not from the CSRF check.
    const httplib::Params bad[] = {
        {{"id", "1"}, {"decision", "pay"}},
        {{"id", "1 OR 1=1"}, {"decision", "approve"}},
        {{"id", "99999999999999999999"}, {"decision", "approve"}},
        {{"decision", "approve"}},
    };
    for (const auto& form : bad) {
        auto res = browser.Post("/console/cashouts/decide", form);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400);
    }
    // The form is well formed but no row has this id. That is answered like a row already decided,
    // with 409 and not 400.
    auto res = browser.Post("/console/cashouts/decide", {{"id", "42"}, {"decision", "approve"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 409);
    // The one real request must have come through all five posts still pending.
    EXPECT_EQ(Host().GetStore().ReviewCashOuts("pending", 0)->size(), 1u);
    // A hand-made link does not announce a decision that was never taken.
    for (const char* link : {"/console/cashouts?decided=1&as=pay", "/console/cashouts?decided=1"}) {
        // The first link names a decision that does not exist and the second names none, so
        // neither may show the notice.
        browser.Get(link);
        EXPECT_EQ(browser.Page().find("id=\"notice\""), std::string::npos) << link;
    }
}

TEST_F(ConsoleTest, RiskFactsComeFromTheLedger) {
    // Two devices make two players, and the shared address is what links them.
    PendingCashOut("device-d", "shared@example.com");
    PendingCashOut("device-e", "shared@example.com");
    // 7 * 86400 is seven days in seconds.
    auto rows = Host().GetStore().ReviewCashOuts("pending", 7 * 86400);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    // The player is not counted among the others: two players share the address, so the number is
    // 1. The pending count below is per player, so the other one's request does not raise it.
    EXPECT_EQ((*rows)[1].otherPlayersSameEmail, 1);
    EXPECT_EQ((*rows)[1].pendingOfPlayer, 1);
    EXPECT_EQ((*rows)[1].devicesLinkedBefore, 0);  // the player's first device is not "new"
    ConsoleBrowser browser(Host().AdminPort());
    ASSERT_TRUE(browser.SignIn(kPassword));
    EXPECT_NE(browser.Page().find("shared-account"), std::string::npos);
}

TEST(ConsoleOff, WithoutAPasswordFileThereIsNoConsole) {
    // Declared before the host, so it is destroyed after it, and the folder with the database
    // outlives the running service.
    TempDir temp;
    // TestConfig is used as it comes, with no password file set. The admin port still answers, but
    // the console pages are not there.
    auto host = ServiceHost::Start(TestConfig("sqlite:" + temp.File("s.db")));
    ASSERT_TRUE(host) << host.error;
    httplib::Client admin("127.0.0.1", (*host)->AdminPort());
    auto res = admin.Get("/console/login");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
}

// A ledger written before the console existed keeps its rows through the migration.
TEST(ConsoleMigration, PendingRowsOfAnOlderSchemaStayPendingAndUndecided) {
    TempDir temp;
    std::string path = temp.File("old.db");
    {
        // Opened in a block of its own, so this connection is closed before the file is opened
        // again for the migration.
        auto c = SqliteConnection::Open(path);
        ASSERT_TRUE(c) << c.error;
        for (
            const char* sql :
            {"CREATE TABLE schema_version (version BIGINT NOT NULL)", "INSERT INTO schema_version VALUES (1)",
             "CREATE TABLE users (user_id TEXT PRIMARY KEY, facebook_id TEXT UNIQUE, version BIGINT NOT "
             "NULL, coin "
             "BIGINT NOT NULL, dollar DOUBLE PRECISION NOT NULL, ads BIGINT NOT NULL, user_name TEXT NOT "
             "NULL, avatar "
             "TEXT NOT NULL, game_data TEXT NOT NULL, created_at BIGINT NOT NULL, updated_at BIGINT NOT "
             "NULL)",
             "CREATE TABLE devices (device_id TEXT PRIMARY KEY, user_id TEXT NOT NULL, linked_at BIGINT NOT "
             "NULL, "
             "hold_until BIGINT NOT NULL)",
             "CREATE TABLE cashouts (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL, request_id "
             "TEXT, "
             "kind BIGINT NOT NULL, amount DOUBLE PRECISION NOT NULL, email TEXT NOT NULL, game_id TEXT NOT "
             "NULL, "
             "status TEXT NOT NULL, created_at BIGINT NOT NULL, decided_at BIGINT NOT NULL, UNIQUE (user_id, "
             "request_id))",
             "CREATE TABLE scores (period_end BIGINT NOT NULL, user_id TEXT NOT NULL, score BIGINT NOT NULL, "
             "PRIMARY KEY (period_end, user_id))",
             "INSERT INTO users VALUES ('u1', NULL, 3, 0, 50, 0, 'Old', '', '', 10, 20)",
             "INSERT INTO cashouts (user_id, request_id, kind, amount, email, game_id, status, created_at, "
             "decided_at) VALUES ('u1', 'r', 0, 100, 'a@b.c', '', 'pending', 20, 0)"})
            ASSERT_TRUE((*c)->Exec(sql)) << sql;
    }
    // The old schema lacks tables a full version-1 database has; the later steps need only these.
    auto c = SqliteConnection::Open(path);
    ASSERT_TRUE(c);
    // The hand-made database says version 1 and its cashouts table has no decided_by column. The
    // migration has to add it without losing the row.
    ASSERT_TRUE(Migrate(**c));
    auto rows = (*c)->Query("SELECT status, decided_by FROM cashouts", {});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(AsText((*rows)[0][0]), "pending");
    // A row that nobody has decided reads as empty text in the new column.
    EXPECT_EQ(AsText((*rows)[0][1]), "");
    auto version = (*c)->Query("SELECT MAX(version) FROM schema_version", {});
    // Compared with LatestSchemaVersion() rather than a fixed number, so a further migration step
    // does not break the test.
    EXPECT_EQ(AsInt((*version)[0][0]), LatestSchemaVersion());
}

}  // namespace
}  // namespace Corvane
