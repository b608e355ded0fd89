/*
 * Formats with std::to_chars, which ignores the locale; a failed conversion gives "0".
 */
#include "screens/MoneyText.h"

#include <charconv>

std::string DollarText(float dollars) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, dollars);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}
