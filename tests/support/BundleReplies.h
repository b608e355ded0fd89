#pragma once
// BundleReplies: how a test's loopback server hands out bundles: in small pieces with pauses, so a
// download spans several frames; cut off halfway; or by name from a table, 404 for a name not in it.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

// Answers `body` as a zip, `piece` bytes at a time with `pause` before each.
inline void ReplyInPieces(httplib::Response& response, std::string body, size_t piece,
                          std::chrono::milliseconds pause) {
    auto shared = std::make_shared<const std::string>(std::move(body));
    response.set_content_provider(
        shared->size(), "application/zip",
        [shared, piece, pause](size_t offset, size_t length, httplib::DataSink& sink) {
            std::this_thread::sleep_for(pause);
            sink.write(shared->data() + offset, std::min(length, piece));
            return true;
        });
}

// Promises 100000 bytes, sends half of them, then drops the connection.
inline void ReplyCutHalfway(httplib::Response& response) {
    response.set_content_provider(100000, "application/zip",
                                  [](size_t offset, size_t, httplib::DataSink& sink) {
                                      if (offset > 0) return false;
                                      std::string half(50000, 'x');
                                      sink.write(half.data(), half.size());
                                      return true;
                                  });
}

// GET `prefix`<name> answers served[name] in pieces, or 404; each request counts in `hits`. The table is
// read as requests come, so a test may add to it later.
inline void ServeBundlesByName(httplib::Server& server, const std::string& prefix,
                               const std::map<std::string, std::string>& served, std::atomic<int>& hits,
                               size_t piece, std::chrono::milliseconds pause) {
    server.Get(prefix + R"((\w+))",
               [&served, &hits, piece, pause](const httplib::Request& request, httplib::Response& response) {
                   ++hits;
                   auto found = served.find(request.matches[1]);
                   if (found == served.end()) {
                       response.status = 404;
                       return;
                   }
                   ReplyInPieces(response, found->second, piece, pause);
               });
}
