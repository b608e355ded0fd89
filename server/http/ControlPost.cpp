#include "http/ControlPost.h"

#include <httplib.h>

namespace Corvane {

void AddControlPost(httplib::Server& server, const std::string& path, ControlHandler handler) {
    server.Post(path, [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                                     const httplib::ContentReader& reader) {
        // Without a length or chunks there is no body; reading would fail.
        if (req.has_header("Content-Length") || req.has_header("Transfer-Encoding"))
            if (!reader([](const char*, size_t) { return true; })) {
                res.status = 400;
                return;
            }
        handler(req, res);
    });
}

}  // namespace Corvane
