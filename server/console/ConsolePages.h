#pragma once
// ConsolePages: the console's HTML, one function per page. Pages use no script; every form posts
// the session's CSRF token. Everything taken from the store is escaped.
#include <string>
#include <string_view>
#include <vector>

#include "store/Store.h"

namespace Corvane {

std::string HtmlEscape(std::string_view text);
// "YYYY-MM-DD HH:MM UTC"; "-" for 0.
std::string UtcTime(int64_t unixSeconds);

std::string LoginPage(const std::string& csrf, const std::string& message);
std::string PlayersPage(const std::vector<PlayerRow>& players, const std::string& csrf);
// `status` is the filter shown ("pending", "approved", "rejected" or "all").
std::string CashOutsPage(const std::vector<CashOutReview>& rows, const std::string& status,
                         const std::string& csrf, const std::string& notice);
std::string AuditPage(const std::vector<AuditEntry>& entries, const std::string& csrf);
// A refusal or failure; `csrf` empty when the browser has no signed-in session.
std::string MessagePage(const std::string& title, const std::string& message, const std::string& csrf);

}  // namespace Corvane
