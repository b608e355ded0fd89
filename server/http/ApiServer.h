#pragma once
// ApiServer: the game's HTTP(S) endpoint: POST /corvane/auth (sign-in), /corvane/knife and
// /corvane/glimra (job requests of the arcade and the hub). Bodies are read up to the cap as they
// arrive, chunked or not, and anything longer is answered 413. Other methods get 405, other paths 404.
#include <atomic>
#include <memory>
#include <string>

#include "engine/io/Result.h"
#include "games/GameService.h"
#include "http/HttpSettings.h"
#include "http/JsonLog.h"
#include "http/Metrics.h"
#include "http/RateLimiter.h"

namespace httplib {
class Server;
}

namespace Corvane {

class ApiServer {
public:
    ApiServer(GameService& service, Metrics& metrics, JsonLog& log, HttpSettings settings);
    ~ApiServer();

    // Binds host:port (port 0: any free port); returns the bound port.
    Engine::Result<int> Bind(const std::string& host, int port);
    // Serves until Stop; in-flight requests finish first.
    void Run();
    void Stop();
    bool IsRunning() const;

private:
    void Route(const std::string& path, bool signIn);

    GameService& service_;
    Metrics& metrics_;
    JsonLog& log_;
    HttpSettings settings_;
    RateLimiter requestCodes_, signIns_;
    std::unique_ptr<httplib::Server> server_;
};

}  // namespace Corvane
