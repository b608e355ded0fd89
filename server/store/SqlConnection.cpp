/*
 * Turns SqlValue variants into plain C++ values; null gives 0 or empty text, and the numeric
 * readers also take an empty string as 0.
 */
#include "store/SqlConnection.h"

namespace Corvane {

bool IsUniqueViolation(const std::string& error) {
    return error.rfind(kUniqueViolation, 0) == 0;
}

int64_t AsInt(const SqlValue& value) {
    if (auto* i = std::get_if<int64_t>(&value)) return *i;
    if (auto* d = std::get_if<double>(&value)) return static_cast<int64_t>(*d);
    if (auto* s = std::get_if<std::string>(&value)) return std::stoll(s->empty() ? "0" : *s);
    return 0;
}

double AsDouble(const SqlValue& value) {
    if (auto* d = std::get_if<double>(&value)) return *d;
    if (auto* i = std::get_if<int64_t>(&value)) return static_cast<double>(*i);
    if (auto* s = std::get_if<std::string>(&value)) return std::stod(s->empty() ? "0" : *s);
    return 0;
}

// A double gives empty text, as null does, so read dollar columns with AsDouble.
std::string AsText(const SqlValue& value) {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    return {};
}

}  // namespace Corvane
