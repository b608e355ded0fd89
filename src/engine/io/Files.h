#pragma once
// Files: plain reads and the one way the game rewrites a file. WriteAtomically writes a temporary
// file in the same folder, flushes it to disk, renames it over the target and flushes the folder, so
// a crash at any moment leaves either the old or the new content, never a mix, and a replace that
// returned is still there after a power cut.
//
// Many new files at once (a first install): write each with Sync::Later, then call SyncFolder once
// for their folder. Until SyncFolder returns, a crash may leave any of them empty or missing (never
// half old, half new), so Sync::Later is for files whose loss the caller can repair by writing them
// again, such as files that did not exist before.
//
// A crash between creating and renaming a temporary file leaves it behind ("<file>.tmp<pid>_<n>");
// RemoveStaleTemporaries clears those at start.
#include <string>

#include "engine/io/Result.h"

namespace Engine::Files {

// When WriteAtomically makes its replace durable.
enum class Sync {
    Now,    // before it returns: file and folder are flushed
    Later,  // at the next SyncFolder of the file's folder
};

[[nodiscard]] Result<> WriteAtomically(const std::string& path, const std::string& content,
                                       Sync sync = Sync::Now);
// Makes every file written into `folder` with Sync::Later durable, names and contents: one flush of
// the file system that holds the folder, then of the folder itself.
[[nodiscard]] Result<> SyncFolder(const std::string& folder);
// Removes the temporary files a crashed write left in `folder` and the folders below it; those of a
// process still running are kept. Returns how many it removed; an unreadable folder is an error.
[[nodiscard]] Result<int> RemoveStaleTemporaries(const std::string& folder);

// The whole content of a file.
[[nodiscard]] Result<std::string> ReadText(const std::string& path);
// The older form of ReadText, filling `out`; kept while callers move to the one above.
[[nodiscard]] Result<> ReadText(const std::string& path, std::string& out);
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
// Creates the folder and its missing parents; fine when it already exists.
[[nodiscard]] Result<> CreateDirectories(const std::string& path);
[[nodiscard]] Result<> Remove(const std::string& path);
// Whether this process may create files in `folder` (an existing folder): a probe file is created
// and removed. The error says why not (read-only file system, no permission, full disk).
[[nodiscard]] Result<> CheckWritable(const std::string& folder);
// The folder part of a path ("a/b/c.txt" -> "a/b"); "." when there is none.
std::string DirectoryOf(const std::string& path);
std::string Join(const std::string& a, const std::string& b);

}  // namespace Engine::Files
