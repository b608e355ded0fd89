/*
 * Builds the running service from its settings and takes it down again. Start opens the store,
 * constructs the host, adds the console routes when enabled, binds both listeners and then gives
 * each a thread; Drain stops the API listener before the admin one, and the destructor calls it. A
 * step that fails after construction returns from Start and leaves the cleaning up to that same
 * destructor.
 */
#include "app/ServiceHost.h"

#include <chrono>

#include "app/BoardTestRoutes.h"
#include "store/OpenStore.h"

namespace Corvane {

// The service and both listeners are given objects that belong to this host, so those members must
// stay declared before them in the class.
ServiceHost::ServiceHost(const ServerConfig& config, std::unique_ptr<Store> store)
    : log_(ParseLogLevel(config.logLevel).value_or(LogLevel::Info), config.logFormat == "json"),
      store_(std::move(store)),
      service_(*store_, clock_, config.service, &overrides_),
      api_(service_, metrics_, log_, config.http),
      admin_(*store_, metrics_, clock_, log_, config.testMode) {
    if (config.testMode)
        admin_.AddRoutes([this](httplib::Server& server) { AddBoardTestRoutes(server, overrides_, log_); });
}

Engine::Result<std::unique_ptr<ServiceHost>> ServiceHost::Start(const ServerConfig& config) {
    auto store = TRY(OpenStore(config.db, config.dbConnections));
    auto host = std::make_unique<ServiceHost>(config, std::move(store));
    if (config.console.Enabled()) {
        auto password = TRY(OperatorPassword::FromFile(config.console.passwordFile));
        host->console_ = std::make_unique<OperatorConsole>(config.console, std::move(password), *host->store_,
                                                           host->clock_, host->log_);
        host->admin_.AddRoutes([&](httplib::Server& server) { host->console_->Register(server); });
    }
    host->apiPort_ = TRY(host->api_.Bind(config.listen.host, config.listen.port));
    host->adminPort_ = TRY(host->admin_.Bind(config.adminListen.host, config.adminListen.port));
    // The threads hold the raw pointer, which stays valid when the unique_ptr is moved out to the
    // caller.
    ServiceHost* self = host.get();
    host->apiThread_ = std::thread([self] { self->api_.Run(); });
    host->adminThread_ = std::thread([self] { self->admin_.Run(); });
    // A stop that comes before a listener's loop has started would not be seen by it.
    for (int i = 0; i < 10000 && !(host->api_.IsRunning() && host->admin_.IsRunning()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (config.signingKeyIsDefault && !IsLoopback(config.listen.host))
        host->log_.Warn(
            "the signing key is the game's built-in default; give a key file for a public service");
    host->log_.Info("listening", {{"api", config.listen.host + ":" + std::to_string(host->apiPort_)},
                                  {"admin", config.adminListen.host + ":" + std::to_string(host->adminPort_)},
                                  {"tls", config.http.tlsCert.empty() ? "off" : "on"},
                                  {"test_mode", config.testMode ? "on" : "off"},
                                  {"console", host->console_ ? "on" : "off"}});
    return host;
}

void ServiceHost::Drain() {
    // An explicit Drain followed by the destructor runs the steps once.
    if (drained_) return;
    drained_ = true;
    admin_.SetDraining();
    api_.Stop();
    // A host whose bind failed has no thread yet, so joinable guards the join.
    if (apiThread_.joinable()) apiThread_.join();
    admin_.Stop();
    if (adminThread_.joinable()) adminThread_.join();
    log_.Info("drained");
}

ServiceHost::~ServiceHost() {
    Drain();
}

}  // namespace Corvane
