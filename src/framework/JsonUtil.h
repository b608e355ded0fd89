#pragma once
// JsonUtil: compact JSON text of plain values and arrays. Arrays are written as the bare JSON array
// ("[1,2]") and read back from it; the text is the value a one-field holder {"data": ...} carries,
// which is the form other programs exchanging these arrays use. Floats are written with the shortest
// decimal text that reads back as the same float ("0.1", not "0.100000001490116").
//
// FromJson throws JsonError, naming what was expected, when the text does not hold a value of the
// type. For arrays the text "null" reads as no array (an empty one).
//
// ToValue / FromValue apply the same rules to one value of a document the caller parses or builds
// itself (record files, the storage snapshot), so every reader agrees on what a number is.
//
// Supported types: int32_t, int64_t, float, std::string and std::vector of each. They are
// instantiated in JsonUtil.cpp; any other type fails to link.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace TorviGame {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonUtil {
public:
    JsonUtil() = delete;

    // Compact JSON text of `value`: [1,2], [0.5], ["a","b"], 3, 0.25, "text".
    template <typename T>
    static std::string ToJson(const T& value);
    // The value held by `text`; throws JsonError when it is not JSON of type T.
    template <typename T>
    static T FromJson(std::string_view text);

    // One JSON value of `value`; floats become the double of FloatForJson.
    template <typename T>
    static nlohmann::ordered_json ToValue(const T& value);
    // `value` as a T; throws JsonError when it is not of that type (whole numbers must be integers
    // within range; a float accepts any number). An array accepts null as an empty array.
    template <typename T>
    static T FromValue(const nlohmann::ordered_json& value);

    // The double that prints with the shortest decimal text of `value`, so JSON writers that work in
    // doubles show a float as it was written.
    static double FloatForJson(float value);
};

}  // namespace TorviGame
