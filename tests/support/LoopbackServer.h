#pragma once
// LoopbackServer: a test's own cpp-httplib server on a free loopback port. Routes go on `http` before
// Start(); the accept loop runs on its own thread until Stop() or destruction. A client that keeps its
// connection alive holds Stop() up, so shut such clients down first.
#include <httplib.h>

#include <string>
#include <thread>

#include "support/ServeInBackground.h"

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Binds and starts serving; the port, or 0 when binding failed.
    int Start() {
        port_ = http.bind_to_any_port("127.0.0.1");
        if (port_ > 0) thread_ = ServeInBackground(http);
        return port_;
    }
    void Stop() {
        if (!thread_.joinable()) return;
        http.stop();
        thread_.join();
    }
    bool IsRunning() const { return thread_.joinable(); }
    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    httplib::Server http;

private:
    std::thread thread_;
    int port_ = 0;
};
