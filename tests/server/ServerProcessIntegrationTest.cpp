// The corvane-server program itself: start-up checks, the drain on SIGTERM and the operator command.
#include <gtest/gtest.h>
#include <httplib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "auth/Signature.h"
#include "server/LoopbackPort.h"
#include "server/PostgresCluster.h"
#include "server/ServiceFixture.h"
#include "store/OpenStore.h"

namespace Corvane {
namespace {

// TORVI_BUILD_DIR is a string macro that has to be defined when this is compiled; the program must
// already be built there.
const std::string kProgram = std::string(TORVI_BUILD_DIR) + "/corvane-server";

// Runs the program to its end; its exit code, with standard output and error in `output`.
int RunProgram(const std::string& args, std::string& output) {
    // The command goes through the shell, which splits `args` into words and joins standard error
    // to the pipe, so a path with spaces would need quoting.
    FILE* pipe = popen((kProgram + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    // Callers reuse one string for several runs, so text of the previous run must not satisfy the
    // next search.
    output.clear();
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    int status = pclose(pipe);
    // Death by a signal gives -1, which a test expecting merely "not 0" would also accept; the
    // tests that check 1 or 2 exactly tell the two apart.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Owns one child process running the server. The constructor returns right after the fork, so a
// caller has to wait with WaitHealthy before it talks to the server; the destructor kills and
// reaps a child that Terminate has not already collected.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> args) {
        pid_ = fork();
        if (pid_ == 0) {
            // The pointers refer to kProgram and to this process's own copy of `args`, which both
            // live until execv replaces the program. The list has to end with a null pointer.
            std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(kProgram.c_str(), argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and buffered output
            // inherited from the test process, which would otherwise run twice.
            _exit(127);
        }
    }
    ~ServerProcess() {
        // Once waitpid has collected the child its number may be given to another process, so
        // exited_ prevents a signal to a stranger.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // The exit code after SIGTERM, or -1 when it did not end within `seconds`.
    int Terminate(double seconds) {
        // SIGTERM asks for an orderly end. The loop then polls every 20 ms without blocking, so a
        // server that hangs costs at most about `seconds` and is left to the destructor's SIGKILL.
        kill(pid_, SIGTERM);
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
};

// Tries up to 200 times with 25 ms between tries, so a server that refuses connections is given at
// least 5 s to come up.
bool WaitHealthy(int adminPort) {
    httplib::Client admin("127.0.0.1", adminPort);
    for (int i = 0; i < 200; ++i) {
        if (auto res = admin.Get("/healthz"); res && res->status == 200) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

TEST(ServerProcessIntegrationTest, BadSetUpStopsStartUpSayingWhat) {
    TempDir temp;
    const std::string config = temp.File("config.json");
    // One valid limit and one unknown key: the start-up must stop at http.colour, not skip it.
    std::ofstream(config) << R"({"listen":"127.0.0.1:0","http":{"maxBodyBytes":4096,"colour":"blue"}})";
    const std::pair<std::string, std::string> cases[] = {
        {"--config " + config, "http.colour"}, {"--verbose yes", "--verbose"},
        {"--db mysql://x", "--db must be"},    {"--test-mode --listen 0.0.0.0:8787", "loopback"},
        {"--listen nowhere", "HOST:PORT"},
    };
    for (const auto& [args, named] : cases) {
        std::string output;
        // The case's own flags come last and win.
        EXPECT_NE(RunProgram("--db sqlite:" + temp.File("x.db") + " " + args, output), 0) << args;
        EXPECT_NE(output.find(named), std::string::npos) << args << ": " << output;
    }
}

TEST(ServerProcessIntegrationTest, ServesWithDefaultsDrainsOnSigtermAndTheOperatorDecidesPayouts) {
    TempDir temp;
    const std::string db = "sqlite:" + temp.File("service.db");
    const std::string keyFile = temp.File("signing.key");
    std::ofstream(keyFile) << "process-test-key\n";
    // Both ports are chosen before the start because the child has no channel back to tell the
    // test which ones it got.
    int api = FreeLoopbackPort(), admin = FreeLoopbackPort();
    ServerProcess server({"--listen", "127.0.0.1:" + std::to_string(api), "--admin-listen",
                          "127.0.0.1:" + std::to_string(admin), "--db", db, "--signing-key-file", keyFile});
    ASSERT_TRUE(WaitHealthy(admin));

    // The key file ends in a line break but the client signs without it, so sign-in works only if
    // the server strips it.
    ServiceClient client(api, "process-test-key");
    SignedIn player = client.SignIn("process-device");
    ASSERT_EQ(player.token.size(), 64u);
    PlayerRecord record;
    record.userId = player.user.value("UserId", "");
    record.dollar = 100;
    ASSERT_EQ(client.Upload(record, player.token), "0000");
    // The cash-out takes the whole balance of 100 and is accepted with 1005; it waits in the
    // ledger for the operator commands below.
    ASSERT_EQ(client.CashOut(record.userId, 0, 100, "p-1", player.token, "payee@example.com"), "1005");
    // Exit code 0 within 10 s shows that the signal led to a normal end. The commands that follow
    // open the same database file, so they also show that the cash-out outlived the server.
    EXPECT_EQ(server.Terminate(10), 0);

    std::string output;
    ASSERT_EQ(RunProgram("cashouts list --db " + db, output), 0) << output;
    EXPECT_NE(output.find("pending"), std::string::npos) << output;
    EXPECT_NE(output.find("payee@example.com"), std::string::npos) << output;
    EXPECT_EQ(RunProgram("cashouts approve 1 --db " + db, output), 0) << output;
    EXPECT_NE(RunProgram("cashouts approve 1 --db " + db, output), 0);  // decided once only
    // 23 digits, beyond the 19 a signed 64-bit number can hold: the id must be refused, not
    // wrapped or cut to some other row.
    EXPECT_NE(RunProgram("cashouts approve 99999999999999999999999 --db " + db, output), 0);
    {
        auto store = OpenStore(db, 1);
        ASSERT_TRUE(store) << store.error;
        auto audit = (*store)->RecentAudit(10);
        ASSERT_TRUE(audit) << audit.error;
        // Three approvals were tried and one succeeded, so exactly one audit row shows that
        // refused commands leave no entry.
        ASSERT_EQ(audit->size(), 1u);
        EXPECT_EQ(audit->front().actor, "command line");
        EXPECT_EQ(audit->front().action, "approve");
    }
    ASSERT_EQ(RunProgram("cashouts list --status approved --db " + db, output), 0);
    EXPECT_NE(output.find("approved"), std::string::npos) << output;
    EXPECT_NE(RunProgram("cashouts pay 1 --db " + db, output), 0);
}

// Two exit codes are told apart: 2 with a usage text for a command that is malformed, 1 for a
// well-formed command whose database does not exist. In both cases the file must still be absent
// afterwards, since opening SQLite carelessly would create it.
TEST(ServerProcessIntegrationTest, AMisusedCashOutCommandIsRefusedBeforeAnyDatabaseIsMade) {
    TempDir temp;
    const std::string path = temp.File("never.db");
    for (const char* args : {"list --status pendnig", "list 3", "pay 1", "approve", "reject x1"}) {
        std::string output;
        EXPECT_EQ(RunProgram(std::string("cashouts ") + args + " --db sqlite:" + path, output), 2) << args;
        EXPECT_NE(output.find("usage:"), std::string::npos) << args << ": " << output;
        EXPECT_FALSE(std::filesystem::exists(path)) << args;
    }
    // Well formed, but at an address where the service never made a database: a typo, not an
    // empty ledger.
    for (const char* args : {"list", "approve 1", "reject 1"}) {
        std::string output;
        EXPECT_EQ(RunProgram(std::string("cashouts ") + args + " --db sqlite:" + path, output), 1) << args;
        EXPECT_NE(output.find("no database at sqlite:" + path), std::string::npos) << args << ": " << output;
        EXPECT_FALSE(std::filesystem::exists(path)) << args;
    }
}

}  // namespace
}  // namespace Corvane
