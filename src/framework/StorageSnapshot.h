#pragma once
// StorageSnapshot: the outer form of the storage snapshot that the game service keeps for a player,
// an array of strings each holding one JSON array of records: ['[...]','[...]',...].
//
// Write quotes every element in single quotes and escapes the two characters that would end or bend
// the quoting, backslash as \\ and single quote as \', so any element text (a player name with
// quotes or backslashes included) reads back exactly. Older snapshots wrapped the element text
// without escaping; they hold neither character unless they were already unreadable, so they read
// the same way.
//
// Read accepts strings in single or double quotes with the JSON escapes (\" \\ \/ \b \f \n \r \t
// \uXXXX) and \', white space between the tokens, and nothing else.
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Result.h"

namespace TorviGame {

class StorageSnapshot {
public:
    StorageSnapshot() = delete;

    static std::string Write(const std::vector<std::string>& elements);
    // The element texts of `text`; fails, naming the offset, when it is not an array of strings.
    static Engine::Result<> Read(std::string_view text, std::vector<std::string>& elements);
};

}  // namespace TorviGame
