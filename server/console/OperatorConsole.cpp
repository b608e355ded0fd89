/*
 * Answers the operator console's requests on the server passed to Register. A page handler is
 * reached after a check of the Host header; it finds the session from the cookie, and a posted
 * form must also pass CheckPost before it is acted on. Handlers read or write the store and finish
 * with Html for a page or SeeOther for a redirect. Sign-ins, refused passwords and sign-outs are
 * recorded through Audit, while a decision is handed to the store together with the operator and
 * address.
 */
#include "console/OperatorConsole.h"

#include <httplib.h>

#include "auth/Signature.h"
#include "console/ConsolePages.h"
#include "games/GameSnapshot.h"

namespace Corvane {

namespace {

constexpr const char* kCookie = "corvane_console";
constexpr const char* kActor = "operator";  // one password, so one operator name in the log
// Sessions beyond this push out the one nearest its end, so that opening login pages cannot grow
// memory without bound.
constexpr size_t kSessionCapacity = 256;
constexpr int kListLimit = 500;

// Walks the header part by part: in "a=1; corvane_console=ab" the first part fails, the blank
// before the second is dropped and "ab" is returned. Matching the name with its equals sign at the
// start of a part keeps a longer name with the same ending from matching. No match gives an empty
// string.
std::string CookieValue(const httplib::Request& req, const std::string& name) {
    std::string header = req.get_header_value("Cookie");
    size_t at = 0;
    while (at < header.size()) {
        size_t end = header.find(';', at);
        if (end == std::string::npos) end = header.size();
        std::string part = header.substr(at, end - at);
        size_t start = part.find_first_not_of(' ');
        if (start != std::string::npos) part = part.substr(start);
        if (part.rfind(name + "=", 0) == 0) return part.substr(name.size() + 1);
        at = end + 1;
    }
    return {};
}

// HttpOnly hides the id from script and SameSite=Strict keeps it off requests coming from other
// sites. To clear, the name and path must be the same as when it was set, and Max-Age=0 makes the
// browser drop it.
void SetCookie(httplib::Response& res, const std::string& id, bool clear) {
    res.set_header("Set-Cookie", std::string(kCookie) + "=" + (clear ? "" : id) +
                                     "; Path=/console; HttpOnly; SameSite=Strict" +
                                     (clear ? "; Max-Age=0" : ""));
}

// The policy blocks script and outside content, allows the inline style block and lets forms post
// to this origin alone. no-store matters because pages hold player data and form tokens.
void Html(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_header(
        "Content-Security-Policy",
        "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; frame-ancestors 'none'; "
        "base-uri 'none'");
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header("Cache-Control", "no-store");
    res.set_content(body, "text/html; charset=utf-8");
}

void SeeOther(httplib::Response& res, const std::string& to) {
    // 303 makes the browser follow with a GET, so reloading the page after a post does not send
    // the form again.
    res.status = 303;
    res.set_header("Location", to);
    res.set_header("Cache-Control", "no-store");
}

// The Host a browser sent: a page of another site that rebinds its name to 127.0.0.1 gets nothing.
bool IsLoopbackHost(std::string host) {
    // An IPv6 host comes in brackets, so its colons are not taken for the port: "[::1]:8788" gives
    // "::1".
    if (host.rfind('[', 0) == 0) {
        size_t close = host.find(']');
        host = close == std::string::npos ? "" : host.substr(1, close - 1);
    } else if (size_t colon = host.rfind(':'); colon != std::string::npos) {
        host = host.substr(0, colon);
    }
    // The digits-and-dots test keeps out a name such as 127.example.com, which starts like a
    // loopback address.
    return host == "localhost" || host == "::1" ||
           (host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos);
}

bool IsStatusFilter(const std::string& status) {
    return status == "pending" || status == "approved" || status == "rejected" || status == "all";
}

}  // namespace

// One request's view of its session: the id as sent in the cookie, and a copy of the session,
// empty when there is no cookie or the id is unknown or expired.
struct OperatorConsole::Visit {
    std::string id;
    std::optional<ConsoleSession> session;
    bool SignedIn() const { return session && session->signedIn; }
};

OperatorConsole::OperatorConsole(const ConsoleSettings& settings, OperatorPassword password, Store& store,
                                 ServiceClock& clock, JsonLog& log)
    : settings_(settings),
      password_(std::move(password)),
      store_(store),
      clock_(clock),
      log_(log),
      sessions_(std::chrono::minutes(settings.sessionMinutes), std::chrono::minutes(15), kSessionCapacity) {}

std::vector<OperatorConsole::Route> OperatorConsole::Routes() {
    using httplib::Request;
    using httplib::Response;
    // Wraps a handler so the Host check runs before it. The closures keep this, so the console
    // must outlive the server they are registered on.
    auto bind = [this](void (OperatorConsole::*page)(const Request&, Response&)) {
        return [this, page](const Request& req, Response& res) {
            if (!IsLoopbackHost(req.get_header_value("Host")))
                return Html(res, 403,
                            MessagePage("Refused", "The console answers only on its loopback address.", ""));
            (this->*page)(req, res);
        };
    };
    return {
        {false, "/console", [](const Request&, Response& res) { SeeOther(res, "/console/cashouts"); }},
        {false, "/console/login", bind(&OperatorConsole::ShowLogin)},
        {true, "/console/login", bind(&OperatorConsole::SignIn)},
        {true, "/console/logout", bind(&OperatorConsole::SignOut)},
        {false, "/console/cashouts", bind(&OperatorConsole::ShowCashOuts)},
        {true, "/console/cashouts/decide", bind(&OperatorConsole::Decide)},
        {false, "/console/players", bind(&OperatorConsole::ShowPlayers)},
        {false, "/console/audit", bind(&OperatorConsole::ShowAudit)},
    };
}

void OperatorConsole::Register(httplib::Server& server) {
    for (Route& route : Routes()) {
        if (route.post)
            server.Post(route.path, std::move(route.handle));
        else
            server.Get(route.path, std::move(route.handle));
    }
}

// Looking up the session also renews its idle time, so a page visit keeps the operator signed in.
OperatorConsole::Visit OperatorConsole::SessionOf(const httplib::Request& req) {
    Visit visit;
    visit.id = CookieValue(req, kCookie);
    if (!visit.id.empty()) visit.session = sessions_.Find(visit.id, ConsoleSessions::Clock::now());
    return visit;
}

// A post counts only with a live session and that session's token; the refusal says which is missing.
bool OperatorConsole::CheckPost(const httplib::Request& req, httplib::Response& res, const Visit& visit) {
    if (!visit.session) {
        Html(res, 403, MessagePage("Refused", "Your session has ended. Sign in again.", ""));
        return false;
    }
    // The token sits in the page, not the cookie, so a form on another site cannot supply it even
    // if the cookie is sent.
    if (!req.has_param("csrf") || !ConstantTimeEquals(req.get_param_value("csrf"), visit.session->csrf)) {
        log_.Warn("console: post without its form token refused", {{"path", req.path}});
        Html(res, 403,
             MessagePage("Refused",
                         "This form was not sent from this console page. Reload the page and try again.",
                         visit.SignedIn() ? visit.session->csrf : ""));
        return false;
    }
    return true;
}

void OperatorConsole::Audit(const httplib::Request& req, const std::string& action,
                            const std::string& target) {
    auto written =
        store_.AppendAudit(AuditEntry{0, clock_.Now(), kActor, action, target, "", req.remote_addr});
    // A failed write is logged rather than returned, so the caller's answer does not depend on it.
    if (!written)
        log_.Error("console: audit line not written", {{"action", action}, {"error", written.error}});
}

// An anonymous session that is still live is used again, so a second login tab keeps the first
// one's token valid.
void OperatorConsole::ShowLogin(const httplib::Request& req, httplib::Response& res) {
    Visit visit = SessionOf(req);
    if (visit.SignedIn()) return SeeOther(res, "/console/cashouts");
    if (!visit.session) {
        visit.id = sessions_.Open(false, ConsoleSessions::Clock::now());
        // Open returns just the id, so Find is needed to get the token for the form.
        visit.session = sessions_.Find(visit.id, ConsoleSessions::Clock::now());
        SetCookie(res, visit.id, false);
    }
    Html(res, 200, LoginPage(visit.session->csrf, ""));
}

void OperatorConsole::SignIn(const httplib::Request& req, httplib::Response& res) {
    Visit visit = SessionOf(req);
    if (!visit.session) {
        Html(res, 403, MessagePage("Refused", "The sign-in form had expired. Open it again.", ""));
        return;
    }
    if (!CheckPost(req, res, visit)) return;
    if (!password_.Matches(req.get_param_value("password"))) {
        log_.Warn("console: sign-in refused", {{"client", req.remote_addr}});
        Audit(req, "sign-in refused", "console");
        // The same session and token go back with the form, so the operator can try again at once.
        Html(res, 403, LoginPage(visit.session->csrf, "Wrong password."));
        return;
    }
    // A new id on sign-in, so that an id planted before it is worth nothing after.
    sessions_.Close(visit.id);
    SetCookie(res, sessions_.Open(true, ConsoleSessions::Clock::now()), false);
    log_.Info("console: signed in", {{"client", req.remote_addr}});
    Audit(req, "sign-in", "console");
    SeeOther(res, "/console/cashouts");
}

void OperatorConsole::SignOut(const httplib::Request& req, httplib::Response& res) {
    Visit visit = SessionOf(req);
    if (!CheckPost(req, res, visit)) return;
    sessions_.Close(visit.id);
    SetCookie(res, "", true);
    // An anonymous session can be closed here too, but it has no sign-out to record.
    if (visit.SignedIn()) Audit(req, "sign-out", "console");
    SeeOther(res, "/console/login");
}

void OperatorConsole::ShowCashOuts(const httplib::Request& req, httplib::Response& res) {
    Visit visit = SessionOf(req);
    if (!visit.SignedIn()) return SeeOther(res, "/console/login");
    std::string status = req.has_param("status") ? req.get_param_value("status") : "pending";
    // An unknown filter falls back to pending, so free request text does not reach the store as a
    // status.
    if (!IsStatusFilter(status)) status = "pending";
    // The window goes over in seconds: 7 days is 604800.
    auto rows = store_.ReviewCashOuts(status == "all" ? "" : status, settings_.deviceWindowDays * 86400);
    if (!rows) {
        log_.Error("console: ledger unreadable", {{"error", rows.error}});
        return Html(res, 500,
                    MessagePage("Database error", "The ledger could not be read.", visit.session->csrf));
    }
    // The redirect after a decision names it; any other "as" is a hand-made link and says nothing.
    std::string notice, decided = req.get_param_value("decided"), as = req.get_param_value("as");
    // Digits alone, at most 18 of them, so the notice cannot be made to show other text.
    if (!decided.empty() && decided.find_first_not_of("0123456789") == std::string::npos &&
        decided.size() < 19 && (as == "approve" || as == "reject"))
        notice = "Cash-out " + decided + " " + (as == "approve" ? "approved" : "rejected") + ".";
    Html(res, 200, CashOutsPage(*rows, status, visit.session->csrf, notice));
}

void OperatorConsole::Decide(const httplib::Request& req, httplib::Response& res) {
    Visit visit = SessionOf(req);
    if (!CheckPost(req, res, visit)) return;
    // CheckPost also passes the anonymous session of a login page, which has a token of its own,
    // so being signed in must be tested separately.
    if (!visit.SignedIn()) return SeeOther(res, "/console/login");
    std::string id = req.get_param_value("id"), decision = req.get_param_value("decision");
    // At most 18 digits keeps the value below the limit of a 64-bit integer, about 9.2e18, so
    // stoll cannot throw.
    if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos ||
        (decision != "approve" && decision != "reject"))
        return Html(res, 400,
                    MessagePage("Not understood", "That decision was not understood.", visit.session->csrf));
    CashOutDecision d{std::stoll(id), decision == "approve", clock_.Now(),
                      kActor,         req.remote_addr,       DebitSnapshot};
    auto decided = store_.DecideCashOutAudited(d);
    if (!decided) {
        log_.Error("console: decision not stored", {{"cashout", id}, {"error", decided.error}});
        return Html(res, 500,
                    MessagePage("Database error", "The decision was not stored.", visit.session->csrf));
    }
    // The store answered but the cash-out was not pending, for instance after a decision in
    // another tab; 409 tells this apart from a database error.
    if (!*decided)
        return Html(
            res, 409,
            MessagePage("Already decided", "Cash-out " + id + " is not pending.", visit.session->csrf));
    log_.Info("console: cash-out decided", {{"cashout", id}, {"decision", decision}});
    SeeOther(res, "/console/cashouts?decided=" + id + "&as=" + decision);
}

void OperatorConsole::ShowPlayers(const httplib::Request& req, httplib::Response& res) {
    Visit visit = SessionOf(req);
    if (!visit.SignedIn()) return SeeOther(res, "/console/login");
    // The limit bounds the size of the page, so a longer list of players is not shown whole.
    auto players = store_.ListPlayers(kListLimit);
    if (!players)
        return Html(res, 500,
                    MessagePage("Database error", "Players could not be read.", visit.session->csrf));
    Html(res, 200, PlayersPage(*players, visit.session->csrf));
}

void OperatorConsole::ShowAudit(const httplib::Request& req, httplib::Response& res) {
    Visit visit = SessionOf(req);
    if (!visit.SignedIn()) return SeeOther(res, "/console/login");
    auto entries = store_.RecentAudit(kListLimit);
    if (!entries)
        return Html(res, 500,
                    MessagePage("Database error", "The audit log could not be read.", visit.session->csrf));
    Html(res, 200, AuditPage(*entries, visit.session->csrf));
}

}  // namespace Corvane
