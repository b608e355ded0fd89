#pragma once
// ServiceHost: one running service: store, clock, metrics, log, the game logic and both listeners,
// each listener on its own thread. Drain stops taking requests, lets those in flight finish and
// closes the listeners; the destructor drains.
#include <memory>
#include <thread>

#include "app/ServerConfig.h"
#include "console/OperatorConsole.h"
#include "games/BoardOverrides.h"
#include "games/GameService.h"
#include "games/ServiceClock.h"
#include "http/AdminServer.h"
#include "http/ApiServer.h"
#include "http/JsonLog.h"
#include "http/Metrics.h"
#include "store/Store.h"

namespace Corvane {

class ServiceHost {
public:
    // Opens the store, binds both addresses (port 0: any free port) and starts serving.
    static Engine::Result<std::unique_ptr<ServiceHost>> Start(const ServerConfig& config);
    ~ServiceHost();
    ServiceHost(const ServiceHost&) = delete;
    ServiceHost& operator=(const ServiceHost&) = delete;

    int ApiPort() const { return apiPort_; }
    int AdminPort() const { return adminPort_; }
    ServiceClock& Clock() { return clock_; }
    Store& GetStore() { return *store_; }
    JsonLog& Log() { return log_; }
    void Drain();

    ServiceHost(const ServerConfig& config, std::unique_ptr<Store> store);

private:
    ServiceClock clock_;
    BoardOverrides overrides_;
    Metrics metrics_;
    JsonLog log_;
    std::unique_ptr<Store> store_;
    GameService service_;
    ApiServer api_;
    AdminServer admin_;
    std::unique_ptr<OperatorConsole> console_;  // when a console password file is set
    int apiPort_ = 0, adminPort_ = 0;
    std::thread apiThread_, adminThread_;
    bool drained_ = false;
};

}  // namespace Corvane
