/*
 * Decides whether a cell's text is a valid value of its column type. Single numbers must first
 * match a strict decimal pattern and are then converted with a range check, while arrays go
 * through the engine's own cell reader. CheckCell picks the parser by type, throws the parsed
 * value away and turns a refusal into a message that quotes the cell.
 */
#include "CellValue.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/tables/TableCells.h"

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
    // At least one digit must come before any point, so "-" and ".5" are refused.
    if (i == digits) return false;
    if (fraction && i < text.size() && text[i] == '.') {
        size_t decimals = ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == decimals) return false;
    }
    // Anything left over fails the cell: "1e5" stops at the "e", and "2.5" stops at the point when
    // no fraction is allowed.
    return i == text.size();
}

std::string Quoted(std::string_view cell) {
    return "\"" + std::string(cell) + "\"";
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view cell) {
    if (!IsDecimalText(cell, false)) return std::nullopt;
    int32_t value = 0;
    auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The pattern does not limit the size, so "2147483648", one above the largest int32, gets this
    // far and fails as out of range.
    if (error != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
    return value;
}

// Parsed as a double and then held to float range: a 1 followed by 39 zeros fits a double but is
// refused. The pattern is checked first because from_chars would also accept exponents, "inf" and
// "nan".
std::optional<double> ParseDecimal(std::string_view cell) {
    if (!IsDecimalText(cell, true)) return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (error != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
    if (std::fabs(value) > FLT_MAX) return std::nullopt;  // the record field is a float
    return value;
}

std::optional<std::vector<double>> ParseNumberArray(std::string_view cell, bool integersOnly) {
    // The game reads "null" as an empty array; a source spells it [] so that every array looks alike.
    if (cell.empty() || cell.front() != '[') return std::nullopt;
    // Each int32 and each float has an exact double, so widening changes no value. A float element
    // keeps its float rounding, though: 0.1 comes back as about 0.100000001.
    auto widen = [](const auto& elements) { return std::vector<double>(elements.begin(), elements.end()); };
    if (integersOnly) {
        std::vector<int32_t> elements;
        if (!Engine::TableCells::Read(cell, elements)) return std::nullopt;
        return widen(elements);
    }
    std::vector<float> elements;
    if (!Engine::TableCells::Read(cell, elements)) return std::nullopt;
    return widen(elements);
}

Engine::Result<> CheckCell(CellType type, std::string_view cell) {
    switch (type) {
        case CellType::Text:
            // Only a cell that is exactly one backtick is refused; a backtick within longer text
            // passes.
            if (cell == "`")
                return Engine::Fail("a cell holding only \"`\" would split the table file's sections");
            return Engine::Ok();
        case CellType::Int:
            if (ParseInt32(cell)) return Engine::Ok();
            return Engine::Fail(Quoted(cell) + " is not an int32 (whole decimal number such as 12 or -3)");
        case CellType::Float:
            if (ParseDecimal(cell)) return Engine::Ok();
            return Engine::Fail(Quoted(cell) +
                                " is not a float (decimal text with \".\" such as 0.25, no exponent)");
        case CellType::IntArray:
            if (ParseNumberArray(cell, true)) return Engine::Ok();
            return Engine::Fail(Quoted(cell) +
                                " is not an int array (JSON array of whole numbers such as [3,5,8] or [])");
        case CellType::FloatArray:
            if (ParseNumberArray(cell, false)) return Engine::Ok();
            return Engine::Fail(Quoted(cell) +
                                " is not a float array (JSON array of numbers such as [1.5,3] or [])");
    }
    // Reached only when the type holds a value outside the cases above.
    return Engine::Fail("unknown cell type");
}

}  // namespace TorviTables
