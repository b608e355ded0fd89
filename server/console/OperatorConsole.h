#pragma once
// OperatorConsole: the operator's web pages on the admin listener (127.0.0.1 only), under /console:
//   GET  /console/login, POST /console/login     sign in with the password from the secret file
//   POST /console/logout
//   GET  /console/cashouts?status=...            the ledger with risk flags; pending rows get buttons
//   POST /console/cashouts/decide                id, decision=approve|reject
//   GET  /console/players, GET /console/audit
// Sessions ride on an HttpOnly, SameSite=Strict cookie; every post must carry its session's CSRF
// token. Requests must name a loopback Host. Sign-ins (also refused ones), sign-outs and decisions go
// to the store's audit log.
#include <functional>
#include <string>
#include <vector>

#include "console/ConsoleSessions.h"
#include "console/ConsoleSettings.h"
#include "console/OperatorPassword.h"
#include "games/ServiceClock.h"
#include "http/JsonLog.h"
#include "store/Store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace Corvane {

class OperatorConsole {
public:
    OperatorConsole(const ConsoleSettings& settings, OperatorPassword password, Store& store,
                    ServiceClock& clock, JsonLog& log);

    struct Route {
        bool post = false;
        std::string path;
        std::function<void(const httplib::Request&, httplib::Response&)> handle;
    };
    // The pages as handlers, for the listener (Register) and for driving them in-process (the fuzzer).
    std::vector<Route> Routes();
    void Register(httplib::Server& server);

private:
    struct Visit;  // the request's session, if any
    Visit SessionOf(const httplib::Request& req);
    bool CheckPost(const httplib::Request& req, httplib::Response& res, const Visit& visit);

    void ShowLogin(const httplib::Request& req, httplib::Response& res);
    void SignIn(const httplib::Request& req, httplib::Response& res);
    void SignOut(const httplib::Request& req, httplib::Response& res);
    void ShowCashOuts(const httplib::Request& req, httplib::Response& res);
    void Decide(const httplib::Request& req, httplib::Response& res);
    void ShowPlayers(const httplib::Request& req, httplib::Response& res);
    void ShowAudit(const httplib::Request& req, httplib::Response& res);
    void Audit(const httplib::Request& req, const std::string& action, const std::string& target);

    ConsoleSettings settings_;
    OperatorPassword password_;
    Store& store_;
    ServiceClock& clock_;
    JsonLog& log_;
    ConsoleSessions sessions_;
};

}  // namespace Corvane
