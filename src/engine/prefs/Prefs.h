#pragma once
// Prefs: the process's one preference store, reached from anywhere (game code, the automation
// driver). The program opens it on the file "prefs.sqlite" in the persistent data folder at start and
// closes it at exit. Before Open, after Close and after a failed Open it serves an empty store in
// memory, so unit tests and tools need no file and the game never loses a setting within a session.
// Main thread only. Rules of the store itself: engine/prefs/PreferenceStore.h.
#include <string>
#include <string_view>

#include "engine/io/Result.h"
#include "engine/prefs/PreferenceStore.h"

namespace Engine {

class Prefs {
public:
    // The store's file name inside the persistent data folder.
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens the store at `path` in place of the current one. On failure the error is logged, the
    // game goes on with an in-memory store (its values are gone at exit) and the failure is returned.
    [[nodiscard]] static Result<> Open(const std::string& path);
    // Opens kFileName in App::PersistentDataPath().
    [[nodiscard]] static Result<> OpenDefault();
    // Closes the file; later calls use a fresh in-memory store.
    static void Close();
    // The store behind the calls below (always open).
    static PreferenceStore& Store();

    static int GetInt(std::string_view key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static std::string GetString(std::string_view key, std::string_view fallback = "") {
        return Store().GetString(key, fallback);
    }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static PreferenceType TypeOf(std::string_view key) { return Store().TypeOf(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
};

}  // namespace Engine
