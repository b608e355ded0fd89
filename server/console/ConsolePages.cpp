/*
 * Builds the operator console's pages as HTML strings. Each page function assembles its own body
 * and hands it to Page, which adds the head, the style and, for a session token that is not empty,
 * the navigation bar. The forms carry that token through CsrfField. The functions keep no state
 * between calls, so what a page shows depends on the arguments alone.
 */
#include "console/ConsolePages.h"

#include <cstdio>
#include <ctime>

#include "console/RiskFlags.h"

namespace Corvane {

namespace {

// Inline because the response's content policy permits inline styles and no outside sheet; moving
// it to a file would need that policy changed.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:0;background:#f4f5f7;color:#1d2330}"
    "header{background:#1d2330;color:#fff;padding:10px 20px;display:flex;gap:18px;align-items:center}"
    "header a{color:#cfe0ff;text-decoration:none}header h1{font-size:18px;margin:0 20px 0 0}"
    "header form{margin-left:auto}main{padding:20px}"
    "table{border-collapse:collapse;background:#fff;min-width:60%}"
    "th,td{border:1px solid #d5d9e0;padding:6px 10px;text-align:left;font-size:14px}"
    "th{background:#e8ebf0}.flag{background:#ffe1c2;border-radius:4px;padding:1px 6px;margin-right:4px}"
    ".notice{background:#dff5e1;padding:8px 12px;margin-bottom:12px}"
    ".error{background:#fbdada;padding:8px 12px;margin-bottom:12px}"
    "button{padding:4px 12px;margin-right:4px}.approve{background:#2f8f46;color:#fff;border:0}"
    ".reject{background:#b33a3a;color:#fff;border:0}.login{max-width:320px;margin:80px auto;background:#fff;"
    "padding:24px;border:1px solid #d5d9e0}.login "
    "input{width:100%;box-sizing:border-box;padding:6px;margin:8px 0 16px}";

std::string CsrfField(const std::string& csrf) {
    return "<input type=\"hidden\" name=\"csrf\" value=\"" + HtmlEscape(csrf) + "\">";
}

// The title is escaped here but the body goes in as markup, so each caller must escape the text it
// puts there. An empty csrf leaves out the navigation bar and its sign-out form.
std::string Page(const std::string& title, const std::string& csrf, const std::string& body) {
    std::string html = "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>" +
                       HtmlEscape(title) + " - corvane console</title><style>" + kStyle +
                       "</style></head><body>";
    if (!csrf.empty())
        html +=
            "<header><h1>corvane console</h1><a href=\"/console/cashouts\">Cash-outs</a>"
            "<a href=\"/console/players\">Players</a><a href=\"/console/audit\">Audit log</a>"
            "<form method=\"post\" action=\"/console/logout\">" +
            CsrfField(csrf) + "<button id=\"logout\">Sign out</button></form></header>";
    return html + "<main>" + body + "</main></body></html>";
}

std::string Money(double amount, PayoutKind kind) {
    // snprintf cuts text that does not fit in 48 bytes instead of overrunning. As dollars 12.5
    // becomes "$12.50"; as tokens 1500 becomes "1500 tokens".
    char text[48];
    if (kind == PayoutKind::Tokens)
        std::snprintf(text, sizeof text, "%.0f tokens", amount);
    else
        std::snprintf(text, sizeof text, "$%.2f", amount);
    return text;
}

// A row that is not pending shows who decided and when, with a dash for a blank name; a pending
// one gets two small forms, so that a decision can be made without script.
std::string DecisionCell(const CashOutReview& review, const std::string& csrf) {
    const CashOutRow& row = review.row;
    if (row.status != "pending")
        return HtmlEscape(review.decidedBy.empty() ? "-" : review.decidedBy) + ", " + UtcTime(row.decidedAt);
    std::string id = std::to_string(row.id);
    std::string cell;
    // The same word serves as form value, CSS class and start of the button id: row 42 gets
    // approve-42 and reject-42. The value must match what the decide handler accepts.
    for (const char* decision : {"approve", "reject"}) {
        cell += "<form method=\"post\" action=\"/console/cashouts/decide\" style=\"display:inline\">" +
                CsrfField(csrf) + "<input type=\"hidden\" name=\"id\" value=\"" + id +
                "\"><input type=\"hidden\" name=\"decision\" value=\"" + decision + "\"><button class=\"" +
                decision + "\" id=\"" + decision + "-" + id + "\">" +
                (std::string(decision) == "approve" ? "Approve" : "Reject") + "</button></form>";
    }
    return cell;
}

}  // namespace

// Covers the five characters that matter in element text and in quoted attributes, so the result
// fits both places. Building a new string one character at a time keeps an ampersand just written
// from being escaped again.
std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string UtcTime(int64_t unixSeconds) {
    // Zero stands for a time not set, and would otherwise print as 1970.
    if (unixSeconds == 0) return "-";
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // gmtime_r fills the caller's struct, where gmtime would share one static buffer between
    // request threads. 86400 prints as "1970-01-02 00:00 UTC".
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &tm);
    return text;
}

// The form carries the session's token, yet Page gets an empty one, because the navigation bar is
// for signed-in operators.
std::string LoginPage(const std::string& csrf, const std::string& message) {
    std::string body =
        "<form class=\"login\" method=\"post\" action=\"/console/login\"><h2>Operator sign-in</h2>";
    if (!message.empty()) body += "<p class=\"error\" id=\"message\">" + HtmlEscape(message) + "</p>";
    body +=
        CsrfField(csrf) +
        "<label for=\"password\">Password</label><input type=\"password\" id=\"password\" name=\"password\" "
        "autocomplete=\"current-password\" autofocus><button id=\"sign-in\">Sign in</button></form>";
    return Page("Sign in", "", body);
}

std::string PlayersPage(const std::vector<PlayerRow>& players, const std::string& csrf) {
    std::string body =
        "<h2>Players</h2><table id=\"players\"><tr><th>Player</th><th>Name</th><th>Social</th>"
        "<th>Version</th><th>Coins</th><th>Dollars</th><th>Devices</th><th>Pending</th>"
        "<th>Joined</th><th>Last write</th></tr>";
    for (const PlayerRow& p : players) {
        char dollars[32];
        std::snprintf(dollars, sizeof dollars, "$%.2f", p.dollar);
        body += "<tr><td>" + HtmlEscape(p.userId) + "</td><td>" + HtmlEscape(p.userName) + "</td><td>" +
                (p.socialLinked ? "linked" : "-") + "</td><td>" + std::to_string(p.version) + "</td><td>" +
                std::to_string(p.coin) + "</td><td>" + dollars + "</td><td>" + std::to_string(p.devices) +
                "</td><td>" + std::to_string(p.pendingCashOuts) + "</td><td>" + UtcTime(p.createdAt) +
                "</td><td>" + UtcTime(p.updatedAt) + "</td></tr>";
    }
    // The colspan equals the number of header columns, here ten, so adding a column means changing
    // both.
    if (players.empty()) body += "<tr><td colspan=\"10\">No players yet.</td></tr>";
    return Page("Players", csrf, body + "</table>");
}

std::string CashOutsPage(const std::vector<CashOutReview>& rows, const std::string& status,
                         const std::string& csrf, const std::string& notice) {
    std::string body = "<h2>Cash-outs: " + HtmlEscape(status) + "</h2>";
    if (!notice.empty()) body += "<p class=\"notice\" id=\"notice\">" + HtmlEscape(notice) + "</p>";
    body += "<p>Show: ";
    // These words must match the filters the cash-out handler accepts, which treats an unknown one
    // as pending.
    for (const char* filter : {"pending", "approved", "rejected", "all"})
        body += std::string("<a href=\"/console/cashouts?status=") + filter + "\">" + filter + "</a> ";
    body +=
        "</p><table id=\"cashouts\"><tr><th>ID</th><th>Status</th><th>Player</th><th>Amount</th>"
        "<th>Account</th><th>Requested</th><th>Risk</th><th>Decision</th></tr>";
    for (const CashOutReview& review : rows) {
        const CashOutRow& row = review.row;
        std::string flags;
        for (const std::string& flag : RiskFlags(review)) flags += "<span class=\"flag\">" + flag + "</span>";
        body += "<tr id=\"cashout-" + std::to_string(row.id) + "\" data-status=\"" + HtmlEscape(row.status) +
                "\"><td>" + std::to_string(row.id) + "</td><td class=\"status\">" + HtmlEscape(row.status) +
                "</td><td>" + HtmlEscape(row.userId) + "</td><td>" + Money(row.amount, row.kind) +
                "</td><td>" + HtmlEscape(row.email) + "</td><td>" + UtcTime(row.createdAt) +
                "</td><td class=\"risk\">" + (flags.empty() ? "-" : flags) + "</td><td>" +
                DecisionCell(review, csrf) + "</td></tr>";
    }
    if (rows.empty()) body += "<tr><td colspan=\"8\">Nothing here.</td></tr>";
    return Page("Cash-outs", csrf, body + "</table>");
}

std::string AuditPage(const std::vector<AuditEntry>& entries, const std::string& csrf) {
    std::string body =
        "<h2>Audit log</h2><table id=\"audit\"><tr><th>When</th><th>Who</th><th>Action</th>"
        "<th>Target</th><th>Detail</th><th>From</th></tr>";
    // Every text column is escaped, the client address included, as entries may hold text that
    // came from a request.
    for (const AuditEntry& e : entries)
        body += "<tr><td>" + UtcTime(e.at) + "</td><td>" + HtmlEscape(e.actor) +
                "</td><td class=\"action\">" + HtmlEscape(e.action) + "</td><td>" + HtmlEscape(e.target) +
                "</td><td>" + HtmlEscape(e.detail) + "</td><td>" + HtmlEscape(e.client) + "</td></tr>";
    if (entries.empty()) body += "<tr><td colspan=\"6\">Nothing recorded yet.</td></tr>";
    return Page("Audit log", csrf, body + "</table>");
}

// The token decides both the bar and the way back: without one the link leads to the login page,
// with one to the cash-outs.
std::string MessagePage(const std::string& title, const std::string& message, const std::string& csrf) {
    std::string back =
        csrf.empty() ? "<a href=\"/console/login\">Sign in</a>" : "<a href=\"/console/cashouts\">Back</a>";
    return Page(title, csrf,
                "<h2>" + HtmlEscape(title) + "</h2><p class=\"error\" id=\"message\">" + HtmlEscape(message) +
                    "</p><p>" + back + "</p>");
}

}  // namespace Corvane
