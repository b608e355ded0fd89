#pragma once
// TableFile: the shipped form of the game's tables, read by the game and written by torvi-tables.
// The plain text holds one section per table, joined by tab, back-quote, tab; the text is encrypted
// with AES-256 in ECB mode with PKCS#7 padding under the data key (32 bytes, no IV) and written as
// one line of Base64. Encoding is deterministic: the same text and key always give the same file.
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Result.h"

namespace Engine::TableFile {

inline constexpr std::string_view kSectionSeparator = "\t`\t";

Result<std::string> Encode(std::string_view key, std::string_view plainText);
// The plain text of a table file. White space in the Base64 text is ignored, so wrapped files
// decode too. The error ("is not Base64 text: ...", "cannot be decrypted ...") reads after a name.
Result<std::string> Decode(std::string_view key, std::string_view fileText);

// The plain text split at every separator (the separators dropped); views into `plainText`.
std::vector<std::string_view> SplitSections(std::string_view plainText);
// The inverse of SplitSections.
std::string JoinSections(const std::vector<std::string_view>& sections);

}  // namespace Engine::TableFile
