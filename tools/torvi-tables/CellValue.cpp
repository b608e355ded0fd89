/*
 * Each number or array type has a parser that answers nullopt for text it refuses, and CellError
 * picks the parser by type and turns that nullopt into a message. Single numbers pass a strict
 * grammar check and then std::from_chars, which catches values out of range. Arrays go through the
 * JSON parser and then have each element checked.
 */
#include "CellValue.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace TorviTables {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "-"? digits, then, when fraction is allowed, ("." digits)?
bool IsDecimalText(std::string_view text, bool fraction) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    size_t digits = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    // At least one digit must come before any point, so "", "-" and ".5" fail here.
    if (i == digits) return false;
    if (fraction && i < text.size() && text[i] == '.') {
        size_t decimals = ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == decimals) return false;
    }
    // Leftover text fails the cell, such as the "e3" of "1e3" or a trailing space.
    return i == text.size();
}

bool FitsInt32(double value) {
    return value >= double(std::numeric_limits<int32_t>::min()) &&
           value <= double(std::numeric_limits<int32_t>::max());
}

std::string Quoted(std::string_view cell) {
    return "\"" + std::string(cell) + "\"";
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view cell) {
    if (!IsDecimalText(cell, false)) return std::nullopt;
    int32_t value = 0;
    // The grammar has passed by now, so what can still fail is the range: "2147483648" is one too
    // many.
    auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (error != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimal(std::string_view cell) {
    // Without this check std::from_chars would also take "1e3", "inf" and "nan".
    if (!IsDecimalText(cell, true)) return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (error != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
    if (std::fabs(value) > FLT_MAX) return std::nullopt;  // the record field is a float
    return value;
}

std::optional<std::vector<double>> ParseNumberArray(std::string_view cell, bool integersOnly) {
    // The false turns exceptions off; malformed JSON comes back as a discarded value instead.
    nlohmann::json array = nlohmann::json::parse(cell, nullptr, false);
    if (array.is_discarded() || !array.is_array()) return std::nullopt;
    std::vector<double> values;
    for (const nlohmann::json& element : array) {
        // The JSON parser types 3.0 as a float, so [3.0] is refused as an int array although its
        // value is whole.
        if (integersOnly ? !element.is_number_integer() : !element.is_number()) return std::nullopt;
        double value = element.get<double>();
        if (integersOnly ? !FitsInt32(value) : std::fabs(value) > FLT_MAX) return std::nullopt;
        values.push_back(value);
    }
    return values;
}

std::string CellError(CellType type, std::string_view cell) {
    switch (type) {
        case CellType::Text:
            // Between two tabs such a cell would read the same as a section separator.
            if (cell == "`") return "a cell holding only \"`\" would split the table file's sections";
            return "";
        case CellType::Int:
            if (ParseInt32(cell)) return "";
            return Quoted(cell) + " is not an int32 (whole decimal number such as 12 or -3)";
        case CellType::Float:
            if (ParseDecimal(cell)) return "";
            return Quoted(cell) + " is not a float (decimal text with \".\" such as 0.25, no exponent)";
        case CellType::IntArray:
            if (ParseNumberArray(cell, true)) return "";
            return Quoted(cell) + " is not an int array (JSON array of whole numbers such as [3,5,8] or [])";
        case CellType::FloatArray:
            if (ParseNumberArray(cell, false)) return "";
            return Quoted(cell) + " is not a float array (JSON array of numbers such as [1.5,3] or [])";
    }
    return "unknown cell type";
}

}  // namespace TorviTables
