/*
 * Splits loosely written array cells into pieces and converts them to numbers, strings or vectors,
 * and joins values back into comma-separated text. The loaders share Pieces for splitting, and the
 * numeric ones pass each piece through ParseNumber, which throws on the first bad piece.
 * LoadIntArray catches that exception, while the others let it reach the caller.
 */
#include "framework/TableUtil.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"

namespace TorviGame {
namespace {

// Yields one piece more than there are commas, so empty pieces are kept: [1,,2] gives "1", "" and
// "2", and a trailing comma adds an empty last piece.
std::vector<std::string> Pieces(std::string_view cell) {
    std::string cleaned;
    for (char c : cell)
        if (c != '[' && c != ']' && c != '"') cleaned.push_back(c);
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t comma = cleaned.find(',', start);
        // At the last piece comma is npos, and the resulting oversized count is cut by substr to
        // the rest of the text.
        pieces.push_back(cleaned.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pieces;
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars does not accept a leading plus sign, so one is dropped to let "+5" read as 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

// Accepts a piece only when the number uses all of it: "12x" stops early and is refused, as are
// "1.5" for an integer type and a value out of the type's range.
template <typename Number>
Number ParseNumber(const std::string& piece) {
    std::string_view text = TrimSpaces(piece);
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    bool finite = true;
    // from_chars also reads "inf" and "nan", which are refused here.
    if constexpr (std::is_floating_point_v<Number>) finite = std::isfinite(value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !finite)
        throw std::invalid_argument("\"" + piece + "\" is not a number of the array");
    return value;
}

template <typename Number>
std::vector<Number> ParseAll(std::string_view cell) {
    std::vector<Number> values;
    for (const std::string& piece : Pieces(cell)) values.push_back(ParseNumber<Number>(piece));
    return values;
}

// The comma goes before every element but the first, so an empty vector gives empty text.
template <typename Element, typename Format>
std::string Join(const std::vector<Element>& values, Format format) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ',';
        text += format(values[i]);
    }
    return text;
}

// to_chars without a precision writes the shortest text that reads back as the same float,
// independent of the locale.
std::string FloatText(float value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

std::vector<int32_t> TableUtil::LoadIntArray(std::string_view cell) {
    try {
        return ParseAll<int32_t>(cell);
    } catch (const std::invalid_argument& error) {
        // One bad piece discards the entire array: "1,x,3" gives {0}, not the numbers that did
        // parse.
        Engine::Log::Error(std::string("-----") + error.what());
        return {0};
    }
}

std::vector<int64_t> TableUtil::LoadInt64Array(std::string_view cell) {
    return ParseAll<int64_t>(cell);
}

std::vector<float> TableUtil::LoadFloatArray(std::string_view cell) {
    return ParseAll<float>(cell);
}

std::vector<std::string> TableUtil::LoadStringArray(std::string_view cell) {
    return Pieces(cell);
}

glm::vec2 TableUtil::LoadVector2(std::string_view cell) {
    std::vector<float> values = LoadFloatArray(cell);
    // Surplus numbers are ignored, so "1,2,3" gives (1, 2), but they must still parse.
    if (values.size() < 2)
        throw std::invalid_argument("\"" + std::string(cell) + "\" holds fewer than 2 numbers");
    return {values[0], values[1]};
}

glm::vec3 TableUtil::LoadVector3(std::string_view cell) {
    std::vector<float> values = LoadFloatArray(cell);
    if (values.size() < 3)
        throw std::invalid_argument("\"" + std::string(cell) + "\" holds fewer than 3 numbers");
    return {values[0], values[1], values[2]};
}

std::string TableUtil::ToString(const std::vector<int32_t>& values) {
    return Join(values, [](int32_t v) { return std::to_string(v); });
}

std::string TableUtil::ToString(const std::vector<float>& values) {
    return Join(values, FloatText);
}

std::string TableUtil::ToString(const std::vector<std::string>& values) {
    return Join(values, [](const std::string& v) { return v; });
}

}  // namespace TorviGame
