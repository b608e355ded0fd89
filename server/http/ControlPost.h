#pragma once
// ControlPost: a POST route of the admin listener whose arguments are all in the query. Such posts
// often come without a body and without a length ("curl -X POST"), which the HTTP library refuses
// with 400 before a plain handler runs; this route takes them, and reads and drops any body sent.
#include <functional>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace Corvane {

using ControlHandler = std::function<void(const httplib::Request&, httplib::Response&)>;

void AddControlPost(httplib::Server& server, const std::string& path, ControlHandler handler);

}  // namespace Corvane
