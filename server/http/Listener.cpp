#include "http/Listener.h"

#include <httplib.h>
#include <sys/socket.h>

#include <memory>

namespace Corvane {

namespace {

// The library listens with room for five connections that are not yet accepted. A burst of players
// connecting at once (a restart, a network coming back, keep-alive connections ending together)
// overflows that: the kernel drops their handshakes, so they connect a second later, or resets them,
// so their first request fails. The kernel caps this at its somaxconn.
constexpr int kListenBacklog = 1024;

}  // namespace

Engine::Result<int> BindListener(httplib::Server& server, const std::string& host, int port) {
    // The library hands each socket it tries to the options hook; the last one is the one it bound.
    auto tried = std::make_shared<socket_t>(INVALID_SOCKET);
    server.set_socket_options([tried](socket_t sock) {
        httplib::default_socket_options(sock);
        *tried = sock;
    });
    int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    server.set_socket_options(httplib::default_socket_options);
    if (bound <= 0) return Engine::Fail("cannot listen on " + host + ":" + std::to_string(port));
    // Listening again on a listening socket only changes its backlog.
    if (::listen(*tried, kListenBacklog) != 0)
        return Engine::Fail("cannot widen the listen backlog on " + host + ":" + std::to_string(port));
    return bound;
}

}  // namespace Corvane
