#pragma once
// CashOutAccount: the PayPal account or e-mail address a player typed, checked before it is sent:
// trimmed of surrounding white space, then one "@" with a name before it and a dotted domain after
// it, 3 to 254 characters, no spaces or control characters (the form the service accepts).
#include <optional>
#include <string>
#include <string_view>

namespace CashOutAccount {

// The trimmed address, or nothing when it is not of a plausible form.
std::optional<std::string> Checked(std::string_view typed);

}  // namespace CashOutAccount
