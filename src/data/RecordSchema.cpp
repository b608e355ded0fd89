/*
 * Turns one table cell into a typed value; the type of the column's field selects the Read
 * overload. Numbers go through Number and from_chars and must use up the whole cell, while arrays
 * go through the JSON reader. Problems come back as text quoting the cell, to which ReadRow adds
 * the cell number and field.
 */
#include "data/RecordSchema.h"

#include <charconv>
#include <cmath>

namespace TableCells {
namespace {

std::string Quoted(std::string_view cell) {
    return "\"" + std::string(cell) + "\"";
}

std::string_view Number(std::string_view cell) {
    while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
    // from_chars takes no leading plus, so one is dropped: "+7" reads as 7. "+-5" keeps its plus
    // and fails instead of reading as -5.
    if (cell.size() > 1 && cell.front() == '+' && cell[1] != '-') cell.remove_prefix(1);
    return cell;
}

template <class Array>
std::string ReadArray(std::string_view cell, Array& out, const char* what) {
    try {
        out = TorviGame::JsonUtil::FromJson<Array>(cell);
        return {};
    } catch (const TorviGame::JsonError& error) {
        return Quoted(cell) + " is not a JSON array of " + what + " (" + error.what() + ")";
    }
}

}  // namespace

std::string Read(std::string_view cell, int32_t& out) {
    std::string_view text = Number(cell);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check rejects partly read cells such as "12a" or "3.5"; 2147483648 fails as out of
    // range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return Quoted(cell) + " is not a whole number (int32)";
    return {};
}

std::string Read(std::string_view cell, float& out) {
    std::string_view text = Number(cell);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(out))
        return Quoted(cell) + " is not a decimal number";
    return {};
}

std::string Read(std::string_view cell, std::string& out) {
    out.assign(cell);
    return {};
}

std::string Read(std::string_view cell, std::vector<int32_t>& out) {
    return ReadArray(cell, out, "whole numbers");
}

std::string Read(std::string_view cell, std::vector<float>& out) {
    return ReadArray(cell, out, "numbers");
}

}  // namespace TableCells
