/*
 * Trims the typed text and checks its form, giving an empty result on refusal; it does not prove
 * that the account exists.
 */
#include "hubgames/CashOutAccount.h"

namespace CashOutAccount {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
}  // namespace

std::optional<std::string> Checked(std::string_view typed) {
    while (!typed.empty() && IsBlank(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && IsBlank(typed.back())) typed.remove_suffix(1);
    if (typed.size() < 3 || typed.size() > 254) return std::nullopt;
    // The cast keeps bytes above 0x7f from counting as negative where char is signed, so UTF-8
    // letters pass.
    for (char c : typed)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return std::nullopt;
    const size_t at = typed.find('@');
    if (at == std::string_view::npos || at == 0 || typed.find('@', at + 1) != std::string_view::npos)
        return std::nullopt;
    const std::string_view domain = typed.substr(at + 1);
    const size_t dot = domain.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= domain.size()) return std::nullopt;
    return std::string(typed);
}

}  // namespace CashOutAccount
