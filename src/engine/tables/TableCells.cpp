#include "engine/tables/TableCells.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace Engine::TableCells {
namespace {

std::string Quoted(std::string_view cell) {
    return "\"" + std::string(cell) + "\"";
}

inline bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline std::string_view TrimSpaces(std::string_view text) {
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

// The common short forms read without the general parser: an int32 of at most nine digits, a
// float of at most seven digits in all with an optional fraction ("-12", "2.49"). Such a float is
// one division of two exactly representable floats, so it rounds exactly as the parser does.
// Scans from `p` and returns the end of the number, or null when the text there does not start with
// a short form (then `out` is left alone); what follows the number is the caller's to check.
template <class Number>
const char* ScanShortForm(const char* p, const char* const end, Number& out) {
    constexpr size_t kMaxDigits = std::is_integral_v<Number> ? 9 : 7;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    uint32_t mantissa = 0;
    size_t digits = 0;
    size_t fractionDigits = 0;
    const char* const firstDigit = p;
    for (; p < end && *p >= '0' && *p <= '9'; ++p, ++digits) mantissa = mantissa * 10 + uint32_t(*p - '0');
    if (p == firstDigit) return nullptr;
    if constexpr (std::is_floating_point_v<Number>) {
        if (p < end && *p == '.') {
            const char* const fraction = ++p;
            for (; p < end && *p >= '0' && *p <= '9'; ++p, ++digits)
                mantissa = mantissa * 10 + uint32_t(*p - '0');
            fractionDigits = size_t(p - fraction);
            if (fractionDigits == 0) return nullptr;
        }
    }
    if (digits > kMaxDigits) return nullptr;
    if constexpr (std::is_integral_v<Number>) {
        out = negative ? -Number(mantissa) : Number(mantissa);
    } else {
        static constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
        const float value = float(mantissa) / kPowersOfTen[fractionDigits];
        out = negative ? -value : value;
    }
    return p;
}

// Whole of `text` in a short form; anything else (false) goes to the general parser, which also
// words the errors.
template <class Number>
bool ParseShortForm(std::string_view text, Number& out) {
    const char* const end = text.data() + text.size();
    Number value{};
    if (ScanShortForm(text.data(), end, value) != end) return false;
    out = value;
    return true;
}

// Where the cell that starts at `p` ends: at the next tab or at the end of the row.
inline const char* CellEnd(const char* p, const char* rowEnd) {
    while (p < rowEnd && *p != '\t') ++p;
    return p;
}

inline bool EndsCell(const char* p, const char* rowEnd) {
    return p == rowEnd || *p == '\t';
}

template <class Number>
const char* ReadNumberInRow(const char* cell, const char* rowEnd, Number& out) {
    Number value{};
    const char* p = ScanShortForm(cell, rowEnd, value);
    if (!p || !EndsCell(p, rowEnd)) return nullptr;
    out = value;
    return p;
}

// "[a,b,...]" of short-form numbers without spaces, up to a stack buffer's worth of elements.
template <class Number>
const char* ReadArrayInRow(const char* cell, const char* rowEnd, std::vector<Number>& out) {
    if (cell == rowEnd || *cell != '[') return nullptr;
    constexpr size_t kInline = 16;
    Number values[kInline];
    size_t count = 0;
    const char* p = cell + 1;
    if (p < rowEnd && *p == ']') {
        ++p;
    } else {
        for (;; ++p) {
            if (count == kInline || !(p = ScanShortForm(p, rowEnd, values[count]))) return nullptr;
            ++count;
            if (p == rowEnd) return nullptr;
            if (*p == ']') break;
            if (*p != ',') return nullptr;
        }
        ++p;
    }
    if (!EndsCell(p, rowEnd)) return nullptr;
    out.assign(values, values + count);
    return p;
}

// Why `text` is not a number of type Number, or empty when it is one (then stored in `out`).
template <class Number>
const char* ParseNumber(std::string_view text, Number& out) {
    if (ParseShortForm(text, out)) return "";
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

const char* ReadInRow(const char* cell, const char* rowEnd, int32_t& out) {
    return ReadNumberInRow(cell, rowEnd, out);
}

const char* ReadInRow(const char* cell, const char* rowEnd, float& out) {
    return ReadNumberInRow(cell, rowEnd, out);
}

const char* ReadInRow(const char* cell, const char* rowEnd, std::string& out) {
    const char* end = CellEnd(cell, rowEnd);
    out.assign(cell, size_t(end - cell));
    return end;
}

const char* ReadInRow(const char* cell, const char* rowEnd, std::vector<int32_t>& out) {
    return ReadArrayInRow(cell, rowEnd, out);
}

const char* ReadInRow(const char* cell, const char* rowEnd, std::vector<float>& out) {
    return ReadArrayInRow(cell, rowEnd, out);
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
