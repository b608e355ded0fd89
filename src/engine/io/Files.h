#pragma once
// Files: plain reads and the one way the game rewrites a file. WriteAtomically writes a temporary
// file in the same folder, flushes it to disk and renames it over the target, so a crash at any
// moment leaves either the old or the new content, never a mix.
#include <string>

#include "engine/io/Result.h"

namespace Engine::Files {

Result<> WriteAtomically(const std::string& path, const std::string& content);
Result<> ReadText(const std::string& path, std::string& out);
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
// Creates the folder and its missing parents; fine when it already exists.
Result<> CreateDirectories(const std::string& path);
Result<> Remove(const std::string& path);
// The folder part of a path ("a/b/c.txt" -> "a/b"); "." when there is none.
std::string DirectoryOf(const std::string& path);
std::string Join(const std::string& a, const std::string& b);

}  // namespace Engine::Files
