/*
 * Runs the game service as a child process on two loopback ports and ends it in the destructor.
 * Start passes the ports and database on the command line, sends standard error to the log and
 * polls the health check on the operator port. A service that starts but never answers keeps
 * running until the destructor.
 */
#include "support/ServiceProcess.h"

#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "support/LoopbackPort.h"

extern char** environ;

std::string ServiceProcess::Executable() {
    // A variable that is set but empty counts as unset.
    if (const char* named = std::getenv("CORVANE_SERVER"); named && *named) return named;
    return std::string(TORVI_BUILD_DIR) + "/corvane-server";
}

bool ServiceProcess::Available() {
    return access(Executable().c_str(), X_OK) == 0;
}

ServiceProcess::~ServiceProcess() {
    // With no child, pid_ is -1, and kill(-1) would signal every process this user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // The wait lets the service finish with its database before the test's folder is removed.
    waitpid(pid_, &status, 0);
}

std::string ServiceProcess::Start(const std::string& folder) {
    port_ = FreeLoopbackPort();
    admin_ = FreeLoopbackPort();
    database_ = "sqlite:" + folder + "/service.db";
    std::vector<std::string> args = {Executable(),
                                     "--listen",
                                     "127.0.0.1:" + std::to_string(port_),
                                     "--admin-listen",
                                     "127.0.0.1:" + std::to_string(admin_),
                                     "--db",
                                     database_,
                                     "--log-format",
                                     "text",
                                     "--test-mode"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string log = folder + "/service.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT, 0644);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        pid_ = -1;
        return "the game service could not be started";
    }
    httplib::Client health("127.0.0.1", admin_);
    // 200 tries with 50 ms between them make about ten seconds; a refused connection just counts
    // as a failed try.
    for (int i = 0; i < 200; ++i) {
        if (auto answer = health.Get("/healthz"); answer && answer->status == 200) return "";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "the game service did not come up";
}
