#pragma once
// ServeInBackground: runs a bound cpp-httplib server's accept loop on a new thread and returns once
// the loop runs. A stop() that comes before the loop has started is not seen by it, so the join in
// a test's tear-down would wait forever.
#include <httplib.h>

#include <chrono>
#include <thread>

inline std::thread ServeInBackground(httplib::Server& server) {
    std::thread thread([&server] { server.listen_after_bind(); });
    for (int i = 0; i < 10000 && !server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return thread;
}
