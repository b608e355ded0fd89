// One request to the operator console, handled in-process over an in-memory store with a pending
// payout. The input's first byte picks the page; the first line after it is the Cookie header and
// the rest the form fields (a=b&c=d, as the listener hands them over). "SESSION" in the cookie
// stands for a signed-in session's id and "CSRF" in the form for its token, so that the seeds reach
// the handlers past their checks. Every answer must be a status the console gives, a redirect must
// stay inside the console, and a page must not carry the input's markup unescaped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <httplib.h>

#include "FuzzSupport.h"
#include "console/OperatorConsole.h"
#include "store/OpenStore.h"

namespace {

void Replace(std::string& text, std::string_view from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Cookie(const httplib::Response& res) {
    std::string header = res.get_header_value("Set-Cookie");
    size_t start = header.find('='), end = header.find(';');
    return start == std::string::npos ? "" : header.substr(start + 1, end - start - 1);
}

std::string Token(const std::string& page) {
    const std::string marker = "name=\"csrf\" value=\"";
    size_t at = page.find(marker);
    return at == std::string::npos ? "" : page.substr(at + marker.size(), 64);
}

struct Console {
    std::unique_ptr<Corvane::Store> store;
    Corvane::ServiceClock clock;
    Corvane::JsonLog log{Corvane::LogLevel::Error, true};
    std::unique_ptr<Corvane::OperatorConsole> console;
    std::vector<Corvane::OperatorConsole::Route> routes;
    std::string session, csrf;

    Console() {
        store = std::move(Corvane::OpenStore("sqlite::memory:", 1).value());
        Corvane::SignInKeys keys{"fuzz-device", "", ""};
        auto user = store->SignIn(keys, clock.Now(), 0, [] { return std::string("fuzz-user"); });
        Corvane::UserRecord record = user.value().user;
        record.dollar = 1000;
        record.version = 1;
        if (!store->Upload(record, 0, 0, clock.Now())) std::abort();
        Corvane::PayoutRequest payout{"fuzz-user", "r1",        "a@b.c", "g", Corvane::PayoutKind::Dollars,
                                      100,         clock.Now(), nullptr};
        if (!store->CashOut(payout)) std::abort();
        console = std::make_unique<Corvane::OperatorConsole>(
            Corvane::ConsoleSettings{"-", 30, 7}, Corvane::OperatorPassword::FromText("fuzz-password"),
            *store, clock, log);
        routes = console->Routes();
        SignIn();
    }

    // Signs in as a browser would, to have a session and its token for the seeds.
    void SignIn() {
        httplib::Response login = Run("/console/login", false, "", {});
        std::string anonymous = Cookie(login);
        httplib::Response signedIn = Run("/console/login", true, anonymous,
                                         {{"csrf", Token(login.body)}, {"password", "fuzz-password"}});
        session = Cookie(signedIn);
        csrf = Token(Run("/console/cashouts", false, session, {}).body);
        if (session.empty() || csrf.empty()) std::abort();
    }

    httplib::Response Run(const std::string& path, bool post, const std::string& cookie,
                          httplib::Params params) {
        for (auto& route : routes) {
            if (route.path != path || route.post != post) continue;
            httplib::Request req;
            req.method = post ? "POST" : "GET";
            req.path = path;
            req.remote_addr = "127.0.0.1";
            req.headers.emplace("Host", "127.0.0.1:8788");
            if (!cookie.empty()) req.headers.emplace("Cookie", "corvane_console=" + cookie);
            req.params = std::move(params);
            httplib::Response res;
            route.handle(req, res);
            return res;
        }
        std::abort();
    }
};

Console* fuzzed = nullptr;  // never destroyed: libFuzzer ends with exit()

httplib::Params Form(std::string_view text) {
    httplib::Params params;
    while (!text.empty()) {
        size_t end = text.find('&');
        std::string_view pair = text.substr(0, end);
        size_t eq = pair.find('=');
        params.emplace(std::string(pair.substr(0, eq)),
                       eq == std::string_view::npos ? std::string() : std::string(pair.substr(eq + 1)));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return params;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    fuzzed = std::make_unique<Console>().release();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view input = Fuzz::Text(data, size);
    const auto& route = fuzzed->routes[static_cast<uint8_t>(input[0]) % fuzzed->routes.size()];
    input.remove_prefix(1);
    size_t end = input.find('\n');
    std::string cookie(end == std::string_view::npos ? input : input.substr(0, end));
    std::string form(end == std::string_view::npos ? std::string_view{} : input.substr(end + 1));
    Replace(cookie, "SESSION", fuzzed->session);
    Replace(form, "CSRF", fuzzed->csrf);
    httplib::Params params = Form(form);
    // The cookie goes in raw, so that its own parsing is fuzzed too.
    httplib::Request req;
    req.method = route.post ? "POST" : "GET";
    req.path = route.path;
    req.remote_addr = "127.0.0.1";
    req.headers.emplace("Host", "127.0.0.1:8788");
    req.headers.emplace("Cookie", cookie);
    req.params = params;
    httplib::Response res;
    route.handle(req, res);

    switch (res.status) {
        case 200:
        case 303:
        case 400:
        case 403:
        case 409:
            break;
        default:
            std::abort();
    }
    if (res.status == 303 && res.get_header_value("Location").rfind("/console/", 0) != 0) std::abort();
    if (form.find("<fz") != std::string::npos && res.body.find("<fz") != std::string::npos) std::abort();
    if (route.path == "/console/logout") fuzzed->SignIn();
    return 0;
}
