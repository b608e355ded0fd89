/*
 * Takes the game's HTTP posts and hands their bodies to the service. One handler serves the three
 * addresses: it reads the body under a size cap, applies a rate limit by remote address to
 * sign-ins and code requests, calls SignIn or Job, then fills the response, the metrics and a log
 * line from the same Reply. Oversized and cut-off bodies are refused before the service is
 * reached. Bind comes before Run, which blocks until Stop is called from another thread.
 */
#include "http/ApiServer.h"

#include <httplib.h>

#include <chrono>

#include "engine/crypto/Crypto.h"
#include "games/ResultCodes.h"
#include "games/WireMessages.h"
#include "http/Listener.h"

namespace Corvane {

namespace {

const char* kJson = "application/json;charset=utf-8";

// The steady clock does not jump when the system time is set, and a shift of ServiceClock does not
// reach it, so durations and rate limits are not disturbed.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Members are initialised in the order the class declares them, and both limiters read settings_,
// so settings_ must be declared before them. The parameter itself has been moved from by then.
ApiServer::ApiServer(GameService& service, Metrics& metrics, JsonLog& log, HttpSettings settings)
    : service_(service),
      metrics_(metrics),
      log_(log),
      settings_(std::move(settings)),
      requestCodes_(settings_.requestCodesPerMinute, settings_.requestCodeBurst),
      signIns_(settings_.signInsPerMinute, settings_.signInBurst) {
    // A certificate path selects TLS. SSLServer does not throw when the files are bad; Bind finds
    // that out through is_valid.
    if (!settings_.tlsCert.empty())
        server_ = std::make_unique<httplib::SSLServer>(settings_.tlsCert.c_str(), settings_.tlsKey.c_str());
    else
        server_ = std::make_unique<httplib::Server>();
    size_t threads = settings_.threads;
    // The library takes ownership of the queue it is handed.
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_->set_payload_max_length(settings_.maxBodyBytes);
    server_->set_read_timeout(settings_.readTimeoutSeconds, 0);
    server_->set_write_timeout(settings_.writeTimeoutSeconds, 0);
    server_->set_keep_alive_timeout(5);
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_max_count(100);  // the library's default of 5 makes clients reconnect often
    // Without a handler the library would put the exception's text in a reply header.
    server_->set_exception_handler(
        [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            res.status = 500;
            res.set_content("{}", kJson);
            metrics_.CountRequest(req.path, "", "500", 500, 0);
            log_.Error("request handler failed", {{"path", req.path}, {"remote", req.remote_addr}});
        });
    Route("/corvane/auth", true);
    Route("/corvane/knife", false);
    Route("/corvane/glimra", false);
}

ApiServer::~ApiServer() = default;

Engine::Result<int> ApiServer::Bind(const std::string& host, int port) {
    if (auto* tls = dynamic_cast<httplib::SSLServer*>(server_.get()); tls && !tls->is_valid())
        return Engine::Fail("TLS certificate or key cannot be loaded");
    return BindListener(*server_, host, port);
}

void ApiServer::Run() {
    server_->listen_after_bind();
}

bool ApiServer::IsRunning() const {
    return server_->is_running();
}

void ApiServer::Stop() {
    server_->stop();
}

void ApiServer::Route(const std::string& path, bool signIn) {
    server_->Post(path, [this, path, signIn](const httplib::Request& req, httplib::Response& res,
                                             const httplib::ContentReader& reader) {
        // Taken before the body is read, so the reported time includes the upload; the rate
        // limiters are given the same instant.
        double started = SteadySeconds();
        std::string requestId = Engine::Crypto::RandomHex(8);
        std::string body;
        bool tooLong = false;
        // A post that declares no length and is not chunked has no body; the library would wait for
        // the client to close before it gave up reading one.
        bool hasBody = req.has_header("Content-Length") || req.has_header("Transfer-Encoding");
        bool complete = !hasBody || reader([&](const char* data, size_t length) {
            // Tested before appending, so the body stays within the cap: with a cap of 1000 and
            // 900 held, a chunk of 100 is kept and one of 101 stops the read. tooLong tells this
            // stop from a broken connection, since both make the reader return false.
            if (body.size() + length > settings_.maxBodyBytes) {
                tooLong = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        // The library refuses a declared length over the cap before handing over any byte.
        if (!complete && req.get_header_value<uint64_t>("Content-Length") > settings_.maxBodyBytes)
            tooLong = true;
        Reply reply;
        if (!complete && !tooLong) {
            reply.status = 400;  // the body was cut off; nobody is left to read a code
            reply.code = "400";
            reply.body = "{}";
        } else if (tooLong) {
            reply.status = 413;
            reply.code = "413";
            reply.body = "{}";
            // Part of the body may still be unread and would be taken for the next request if the
            // connection stayed open.
            res.set_header("Connection", "close");
        } else {
            std::string token = req.get_header_value("Token");
            // Leaves the status at 200, so the game receives code 1008 as a ResultCode message.
            auto limited = [&](std::string name) {
                reply.name = std::move(name);
                reply.code = Codes::kRateLimited;
                reply.body = WriteResultCode(Codes::kRateLimited);
                metrics_.Count("rate_limited");
            };
            if (signIn) {
                // The allowance is spent before the signature is checked, so failed sign-ins use
                // it up too.
                if (signIns_.Allow(req.remote_addr, started))
                    reply = service_.SignIn(body, token);
                else
                    limited("AuthRequest");
            } else {
                // Read once here: an upload's body is long.
                auto name = ReadMessageName(body);
                // The order of the tests matters: *name may be used only after a successful read,
                // and Allow runs last so that other messages take nothing from the allowance. A
                // body whose name cannot be read goes on to Job together with that failure.
                if (name && GameService::IsRequestCode(*name) &&
                    !requestCodes_.Allow(req.remote_addr, started))
                    limited(*name);
                else
                    reply = service_.Job(name, body, token);
            }
        }
        res.status = reply.status;
        if (!reply.token.empty()) res.set_header("Token", reply.token);
        res.set_header("X-Request-Id", requestId);
        res.set_content(reply.body, kJson);
        double seconds = SteadySeconds() - started;
        metrics_.CountRequest(path, reply.name, reply.code, reply.status, seconds);
        if (reply.status == 500) metrics_.Count("database_errors");
        // When the answer is not a ResultCode, code holds the reply's message name, so "UserData"
        // here marks a sign-in that was granted.
        if (reply.code == "UserData" && signIn) metrics_.Count("sign_ins");
        if (reply.name == "UserData" && reply.code == Codes::kSuccess) metrics_.Count("uploads");
        if (reply.name == "CashOutData" && reply.code == Codes::kCashOutAccepted) metrics_.Count("cash_outs");
        JsonLog::Fields fields{{"request_id", requestId},
                               {"path", path},
                               {"name", reply.name},
                               {"code", reply.code},
                               {"status", std::to_string(reply.status)},
                               {"ms", std::to_string(static_cast<int>(seconds * 1000))},
                               {"remote", req.remote_addr}};
        if (!reply.failure.empty()) fields.emplace_back("detail", reply.failure);
        log_.Write(reply.status >= 500 ? LogLevel::Error : LogLevel::Info, "request", fields);
    });
    // Without these routes the library would answer the other methods with 404.
    auto notAllowed = [](const httplib::Request&, httplib::Response& res) {
        res.status = 405;
        res.set_header("Allow", "POST");
    };
    // The body of a refused method is not read: the connection closes after the answer instead.
    auto notAllowedWithBody = [notAllowed](const httplib::Request& req, httplib::Response& res,
                                           const httplib::ContentReader&) {
        notAllowed(req, res);
        res.set_header("Connection", "close");
    };
    server_->Get(path, notAllowed);  // HEAD too
    server_->Options(path, notAllowed);
    server_->Put(path, notAllowedWithBody);
    server_->Patch(path, notAllowedWithBody);
    server_->Delete(path, notAllowedWithBody);
}

}  // namespace Corvane
