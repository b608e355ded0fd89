/*
 * Answers the operator's probes and metrics requests on a listener of its own. The constructor
 * registers routes whose handlers use the store, metrics, clock and log by reference, so those
 * objects must outlive the server. Bind comes before Run, which blocks its thread until Stop is
 * called from another.
 */
#include "http/AdminServer.h"

#include <httplib.h>

#include "games/DailyBoards.h"
#include "http/ControlPost.h"
#include "http/Listener.h"

namespace Corvane {

AdminServer::AdminServer(Store& store, Metrics& metrics, ServiceClock& clock, JsonLog& log, bool testMode)
    : store_(store),
      metrics_(metrics),
      clock_(clock),
      log_(log),
      server_(std::make_unique<httplib::Server>()) {
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(5, 0);
    server_->Get("/healthz", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("ok\n", "text/plain");
    });
    server_->Get("/readyz", [this](const httplib::Request&, httplib::Response& res) {
        // Draining is tested first, so a service on its way out answers 503 without asking the
        // database.
        bool ready = !draining_ && store_.Ping().ok;
        res.status = ready ? 200 : 503;
        res.set_content(ready ? "ready\n" : (draining_ ? "draining\n" : "database unavailable\n"),
                        "text/plain");
    });
    server_->Get("/metrics", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(metrics_.Render(), "text/plain; version=0.0.4");
    });
    // Routes added below this line exist in test mode only.
    if (!testMode) return;
    AddControlPost(*server_, "/test/clock", [this](const httplib::Request& req, httplib::Response& res) {
        try {
            // Shifts add up: 3600 sent twice moves the clock on by two hours. A missing or
            // non-numeric value makes stoll throw and is answered with 400.
            clock_.Shift(std::stoll(req.get_param_value("shift")));
        } catch (const std::exception&) {
            res.status = 400;
            return;
        }
        log_.Warn("test mode: service clock shifted", {{"offset", std::to_string(clock_.Offset())}});
        res.set_content(std::to_string(clock_.Now()) + "\n", "text/plain");
    });
    AddControlPost(*server_, "/test/lotto", [this](const httplib::Request& req, httplib::Response& res) {
        std::string numbers = req.get_param_value("numbers");
        if (!IsLottoNumbers(numbers) || !store_.SetNextLottoNumbers(numbers).ok) {
            res.status = 400;
            return;
        }
        log_.Warn("test mode: next lotto draw set", {{"numbers", numbers}});
        res.set_content("ok\n", "text/plain");
    });
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the full
// type to delete it.
AdminServer::~AdminServer() = default;

Engine::Result<int> AdminServer::Bind(const std::string& host, int port) {
    return BindListener(*server_, host, port);
}

void AdminServer::Run() {
    server_->listen_after_bind();
}

bool AdminServer::IsRunning() const {
    return server_->is_running();
}

void AdminServer::Stop() {
    server_->stop();
}

}  // namespace Corvane
