#include "http/Listener.h"

#include <httplib.h>

namespace Corvane {

Engine::Result<int> BindListener(httplib::Server& server, const std::string& host, int port) {
    int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) return Engine::Fail("cannot listen on " + host + ":" + std::to_string(port));
    return bound;
}

}  // namespace Corvane
