// corvane-server: the reference game service, and its operator commands.
//   corvane-server [--config FILE] [--listen HOST:PORT] [--admin-listen HOST:PORT] [--db ADDRESS] ...
//   corvane-server cashouts list [--status pending|approved|rejected|all] --db ADDRESS
//   corvane-server cashouts approve|reject ID --db ADDRESS
//   corvane-server --check-config [--config FILE] [flags]   validates and exits: 0 good, 2 not
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <pthread.h>
#include <unistd.h>

#include "app/CashOutCommand.h"
#include "app/ConfigCheck.h"
#include "app/ServerConfig.h"
#include "app/ServiceHost.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "cashouts")
        return Corvane::RunCashOutCommand({args.begin() + 1, args.end()});

    auto config = Corvane::LoadServerConfig(args);
    if (!config) {
        std::fprintf(stderr, "corvane-server: %s\n", config.error.c_str());
        return 2;
    }
    Corvane::ConfigReport report = Corvane::CheckServerConfig(*config);
    for (const std::string& warning : report.warnings)
        std::fprintf(stderr, "corvane-server: warning: %s\n", warning.c_str());
    for (const std::string& problem : report.problems)
        std::fprintf(stderr, "corvane-server: %s\n", problem.c_str());
    if (!report.Ok()) return 2;
    if (config->checkOnly) {
        std::printf("corvane-server: the configuration is valid\n");
        return 0;
    }
    // Every thread started from here on leaves SIGTERM and SIGINT to the wait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    auto host = Corvane::ServiceHost::Start(*config);
    if (!host) {
        std::fprintf(stderr, "corvane-server: %s\n", host.error.c_str());
        return 1;
    }
    int signal = 0;
    sigwait(&stopSignals, &signal);
    (*host)->Log().Info("stopping", {{"signal", std::to_string(signal)}});
    double limit = config->drainSeconds;
    std::thread([limit] {
        std::this_thread::sleep_for(std::chrono::duration<double>(limit));
        std::fprintf(stderr, "corvane-server: drain took longer than %.0f s, exiting\n", limit);
        _exit(1);
    }).detach();
    (*host)->Drain();
    return 0;
}
