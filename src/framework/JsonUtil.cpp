/*
 * Converts between plain values and compact JSON text by way of an nlohmann document value.
 * Writing goes from ToJson through ToValue to Dump; reading parses in FromJson and hands the
 * result to FromValue, whose specializations check the type before converting. Arrays are read
 * element by element through the same FromValue, so an element obeys the rules of a single value.
 */
#include "framework/JsonUtil.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace TorviGame {
namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& value) {
    // Indent -1 keeps the text on one line, and false leaves non-ASCII letters as UTF-8. The
    // replace handler puts U+FFFD for invalid UTF-8 where the default would throw, also while an
    // error message is being built.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <typename Int>
Int ToInt(const Json& value) {
    if (!value.is_number_integer()) throw JsonError("a whole number expected, found " + Dump(value));
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
    // each form is compared in its own type. As int32_t, 3000000000 exceeds 2147483647 and throws;
    // 3.0 was already refused as a floating value.
    bool inRange = value.is_number_unsigned()
                       ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<Int>::max())
                       : value.get<int64_t>() >= std::numeric_limits<Int>::min() &&
                             value.get<int64_t>() <= std::numeric_limits<Int>::max();
    if (!inRange) throw JsonError("the whole number " + Dump(value) + " is out of range");
    return static_cast<Int>(value.get<int64_t>());
}

template <typename Element>
std::vector<Element> ToArray(const Json& value) {
    // Null stands for a whole array only: [1,null] read as integers throws at its second element.
    if (value.is_null()) return {};
    if (!value.is_array()) throw JsonError("an array expected, found " + Dump(value));
    std::vector<Element> result;
    result.reserve(value.size());
    for (const Json& element : value) result.push_back(JsonUtil::FromValue<Element>(element));
    return result;
}

}  // namespace

double JsonUtil::FloatForJson(float value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    // The shortest text that identifies the float is read back as a double: 0.1f widened directly
    // is about 0.100000001490116, but by way of "0.1" it becomes the double that prints as 0.1.
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc()) return value;
    double widened = value;
    std::from_chars(text, end, widened);
    return widened;
}

template <>
int32_t JsonUtil::FromValue(const Json& value) {
    return ToInt<int32_t>(value);
}
template <>
int64_t JsonUtil::FromValue(const Json& value) {
    return ToInt<int64_t>(value);
}
template <>
float JsonUtil::FromValue(const Json& value) {
    if (!value.is_number()) throw JsonError("a number expected, found " + Dump(value));
    return value.get<float>();
}
template <>
std::string JsonUtil::FromValue(const Json& value) {
    if (!value.is_string()) throw JsonError("a string expected, found " + Dump(value));
    return value.get<std::string>();
}
template <>
std::vector<int32_t> JsonUtil::FromValue(const Json& value) {
    return ToArray<int32_t>(value);
}
template <>
std::vector<int64_t> JsonUtil::FromValue(const Json& value) {
    return ToArray<int64_t>(value);
}
template <>
std::vector<float> JsonUtil::FromValue(const Json& value) {
    return ToArray<float>(value);
}
template <>
std::vector<std::string> JsonUtil::FromValue(const Json& value) {
    return ToArray<std::string>(value);
}

template <>
Json JsonUtil::ToValue(const float& value) {
    return FloatForJson(value);
}
template <>
Json JsonUtil::ToValue(const std::vector<float>& value) {
    Json array = Json::array();
    // Converted one by one, since building the array straight from the vector would widen each
    // float directly.
    for (float element : value) array.push_back(FloatForJson(element));
    return array;
}
template <typename T>
Json JsonUtil::ToValue(const T& value) {
    return Json(value);
}

template <typename T>
std::string JsonUtil::ToJson(const T& value) {
    return Dump(ToValue(value));
}

template <typename T>
T JsonUtil::FromJson(std::string_view text) {
    Json parsed;
    try {
        parsed = Json::parse(text);
    } catch (const Json::exception& error) {  // a syntax error, or a number beyond a double (1e400)
        throw JsonError(std::string("not JSON: ") + error.what());
    }
    return FromValue<T>(parsed);
}

#define TORVI_JSONUTIL_TYPE(T)                             \
    template Json JsonUtil::ToValue(const T& value);       \
    template std::string JsonUtil::ToJson(const T& value); \
    template T JsonUtil::FromJson(std::string_view text);
TORVI_JSONUTIL_TYPE(int32_t)
TORVI_JSONUTIL_TYPE(int64_t)
TORVI_JSONUTIL_TYPE(std::string)
TORVI_JSONUTIL_TYPE(std::vector<int32_t>)
TORVI_JSONUTIL_TYPE(std::vector<int64_t>)
TORVI_JSONUTIL_TYPE(std::vector<std::string>)
#undef TORVI_JSONUTIL_TYPE
template std::string JsonUtil::ToJson(const float& value);
// ToValue is not listed for the two float types, because its full specializations above are
// already definitions.
template float JsonUtil::FromJson(std::string_view text);
template std::string JsonUtil::ToJson(const std::vector<float>& value);
template std::vector<float> JsonUtil::FromJson(std::string_view text);

}  // namespace TorviGame
