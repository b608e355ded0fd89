#include "engine/tables/TableCells.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace Engine::TableCells {
namespace {

std::string Quoted(std::string_view cell) {
    return "\"" + std::string(cell) + "\"";
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The number's text without surrounding spaces and without a leading "+".
std::string_view NumberText(std::string_view cell) {
    std::string_view text = TrimSpaces(cell);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

// Why `text` is not a number of type Number, or empty when it is one (then stored in `out`).
template <class Number>
const char* ParseNumber(std::string_view text, Number& out) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) return "out of range";
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::is_integral_v<Number> ? "not a whole number" : "not a decimal number";
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(value)) return "not a finite number";
    out = value;
    return "";
}

template <class Number>
Result<> ReadNumber(std::string_view cell, Number& out, const char* type) {
    const char* wrong = ParseNumber(NumberText(cell), out);
    if (*wrong == '\0') return Ok();
    return Fail(Quoted(cell) + " is " + wrong + " (" + type + ")");
}

// A JSON array of numbers read in one pass over the text, without building a JSON document.
template <class Number>
Result<> ReadArray(std::string_view cell, std::vector<Number>& out, const char* type) {
    std::string_view text = TrimSpaces(cell);
    if (text == "null") {
        out.clear();
        return Ok();
    }
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return Fail(Quoted(cell) + " is not an array of " + type + " such as [3,5] or []");
    const char* p = text.data() + 1;
    const char* const end = text.data() + text.size() - 1;
    auto skipSpaces = [&p, end] {
        while (p < end && IsSpace(*p)) ++p;
    };
    // Elements collect on the stack so that the usual short array costs one allocation.
    constexpr size_t kInline = 16;
    Number inlineValues[kInline];
    size_t count = 0;
    std::vector<Number> more;
    skipSpaces();
    while (p < end) {
        const char* token = p;
        while (p < end && *p != ',' && !IsSpace(*p)) ++p;
        Number value{};
        const std::string_view element(token, size_t(p - token));
        if (const char* wrong = ParseNumber(element, value); *wrong != '\0')
            return Fail(Quoted(cell) + " is not an array of " + type + ": element " +
                        std::to_string(count + 1) + " " + Quoted(element) + " is " + wrong);
        if (count < kInline)
            inlineValues[count] = value;
        else
            more.push_back(value);
        ++count;
        skipSpaces();
        if (p == end) break;
        if (*p != ',') return Fail(Quoted(cell) + " is not an array of " + type + ": a comma is missing");
        ++p;
        skipSpaces();
        if (p == end) return Fail(Quoted(cell) + " is not an array of " + type + ": it ends with a comma");
    }
    out.assign(inlineValues, inlineValues + std::min(count, kInline));
    out.insert(out.end(), more.begin(), more.end());
    return Ok();
}

}  // namespace

std::string_view CellTypeName(CellType type) {
    switch (type) {
        case CellType::Text:
            return "text";
        case CellType::Int:
            return "int32";
        case CellType::Float:
            return "float";
        case CellType::IntArray:
            return "int array";
        case CellType::FloatArray:
            return "float array";
    }
    return "?";
}

Result<> Read(std::string_view cell, int32_t& out) {
    return ReadNumber(cell, out, "int32");
}

Result<> Read(std::string_view cell, float& out) {
    return ReadNumber(cell, out, "float");
}

Result<> Read(std::string_view cell, std::string& out) {
    out.assign(cell);
    return Ok();
}

Result<> Read(std::string_view cell, std::vector<int32_t>& out) {
    return ReadArray(cell, out, "whole numbers (int32)");
}

Result<> Read(std::string_view cell, std::vector<float>& out) {
    return ReadArray(cell, out, "numbers (float)");
}

Result<> Check(CellType type, std::string_view cell) {
    auto check = [cell](auto value) { return Read(cell, value); };
    switch (type) {
        case CellType::Text:
            return Ok();
        case CellType::Int:
            return check(int32_t{});
        case CellType::Float:
            return check(float{});
        case CellType::IntArray:
            return check(std::vector<int32_t>{});
        case CellType::FloatArray:
            return check(std::vector<float>{});
    }
    return Fail("unknown cell type");
}

}  // namespace Engine::TableCells
