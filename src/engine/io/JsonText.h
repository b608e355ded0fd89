#pragma once
// JsonText: JSON text that comes from outside (files, the automation driver, peers) read into a
// document, or an error saying where the text is broken ("parse error at line 2, column 5: ...").
// Neither call throws: a number beyond a double ("1e400") and invalid UTF-8 are errors like any other.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/io/Result.h"

namespace Engine {

[[nodiscard]] Result<nlohmann::ordered_json> ParseJson(std::string_view text);
// Compact text of any document; bytes that are not UTF-8 become U+FFFD instead of an exception.
std::string DumpJson(const nlohmann::ordered_json& value);
// The sentence of a JSON library error without its "[json.exception...]" tag, for error texts.
std::string JsonProblem(const std::exception& error);

}  // namespace Engine
