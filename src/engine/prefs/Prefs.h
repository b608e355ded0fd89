#pragma once
// Prefs: the running world's one preference store, reached from anywhere (game code, the automation
// driver). The program opens it on the file "prefs.sqlite" in the persistent data folder at start and
// closes it at exit (destroying the runtime closes it too). Before Open, after Close and after a failed
// Open it serves a store in memory, so unit tests and tools need no file and the game never loses a
// setting within a session. Main thread only. Rules of the store itself: engine/prefs/PreferenceStore.h.
//
// Every change says whether it was stored. It fails when SQLite could not write it (full disk, I/O
// error; logged here) and, after a failed Open, always: the change is then kept in memory until exit
// but is not on disk, and the error says why (Open already logged that once).
#include <string>
#include <string_view>

#include "engine/io/Result.h"
#include "engine/prefs/PreferenceStore.h"

namespace Engine {

class Prefs {
public:
    // The store's file name inside the persistent data folder.
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens the store at `path` in place of the current one. On failure the error is logged and the
    // game goes on with a store in memory: a copy of the file's values when the file can still be read
    // (a read-only data folder), else an empty one. Its changes are gone at exit; the failure is
    // returned so that the program can tell the player.
    [[nodiscard]] static Result<> Open(const std::string& path);
    // Opens kFileName in App::PersistentDataPath().
    [[nodiscard]] static Result<> OpenDefault();
    // Closes the file; later calls use a fresh in-memory store whose changes count as stored.
    static void Close();
    // The store behind the calls below (always open).
    static PreferenceStore& Store();
    // Why changes are not stored on disk (the failed Open's error); empty when they are.
    static const std::string& NotStoredReason();

    static int GetInt(std::string_view key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static std::string GetString(std::string_view key, std::string_view fallback = "") {
        return Store().GetString(key, fallback);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static PreferenceType TypeOf(std::string_view key) { return Store().TypeOf(key); }
    [[nodiscard]] static Result<> SetInt(std::string_view key, int value);
    [[nodiscard]] static Result<> SetString(std::string_view key, std::string_view value);
    [[nodiscard]] static Result<> DeleteKey(std::string_view key);
    [[nodiscard]] static Result<> DeleteAll();
};

}  // namespace Engine
