#pragma once
// TableFile: the shipped form of the table text. The UTF-8 text is encrypted with AES-256 in ECB
// mode with PKCS#7 padding under the data key (32 bytes, no IV) and written as one line of Base64.
// The output is deterministic: the same text and key always give the same file.
#include <string>
#include <string_view>

#include "engine/io/Result.h"

namespace TorviTables {

Engine::Result<> EncodeTableFile(std::string_view key, std::string_view plainText, std::string& fileText);
// White space in the Base64 text is ignored, so wrapped files decode too.
Engine::Result<> DecodeTableFile(std::string_view key, std::string_view fileText, std::string& plainText);

}  // namespace TorviTables
