#pragma once
// AdminServer: the operator's listener, meant for 127.0.0.1 only: /healthz (the process runs),
// /readyz (the database answers and the service is not draining; 503 otherwise) and /metrics. In test
// mode it also takes POST /test/clock?shift=SECONDS and POST /test/lotto?numbers=a,b,c,d,e,r.
// Pages of layers above (the operator console) add their routes with AddRoutes before Run.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/io/Result.h"
#include "games/ServiceClock.h"
#include "http/JsonLog.h"
#include "http/Metrics.h"
#include "store/Store.h"

namespace httplib {
class Server;
}

namespace Corvane {

class AdminServer {
public:
    AdminServer(Store& store, Metrics& metrics, ServiceClock& clock, JsonLog& log, bool testMode);
    ~AdminServer();

    Engine::Result<int> Bind(const std::string& host, int port);
    void Run();
    void Stop();
    bool IsRunning() const;
    void SetDraining() { draining_ = true; }
    void AddRoutes(const std::function<void(httplib::Server&)>& add) { add(*server_); }

private:
    Store& store_;
    Metrics& metrics_;
    ServiceClock& clock_;
    JsonLog& log_;
    std::atomic<bool> draining_{false};
    std::unique_ptr<httplib::Server> server_;
};

}  // namespace Corvane
