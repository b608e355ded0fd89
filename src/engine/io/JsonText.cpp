/*
 * Wraps the JSON library's parser and writer, turning its parse exceptions into Result errors with
 * the library's tag cut off.
 */
#include "engine/io/JsonText.h"

#include <nlohmann/json.hpp>

namespace Engine {

std::string JsonProblem(const std::exception& error) {
    std::string_view what = error.what();
    // "[json.exception.parse_error.101] parse error at ..." becomes "parse error at ..."; text
    // without the tag stays whole.
    if (size_t tag = what.find("] "); what.starts_with("[json.exception") && tag != std::string_view::npos)
        what.remove_prefix(tag + 2);
    return std::string(what);
}

Result<nlohmann::ordered_json> ParseJson(std::string_view text) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& e) {  // syntax errors and numbers beyond a double
        return Fail(JsonProblem(e));
    }
}

std::string DumpJson(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Engine
