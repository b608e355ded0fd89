#pragma once
// PreferenceStore: small integers and strings by key, kept in one SQLite file. Each key holds one
// typed value, so setting an integer under a key that held a string replaces it (the last set wins),
// and reading a key as the other type gives the fallback. Every set is its own committed statement:
// when it returns the value is on disk (WAL journal, full sync), so a crash never loses it.
//
// A file that cannot be read as a store (not a database, failed integrity check, foreign table
// layout) is reported with Log::Error, moved aside unchanged as "<file>.corrupt-<unix seconds>" (with
// whatever "-wal" and "-shm" companions SQLite left, so none of them leaks into the new store) and
// replaced by an empty store. A lock held by another process, a full disk or a path that is a folder
// is not damage: Open then fails and leaves the file alone.
//
// Keys come from anywhere (tables, the driver, the network) and only ever reach SQLite as bound
// parameters. Main thread only. The game reaches its one store through Prefs (engine/prefs/Prefs.h).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/Result.h"

namespace Engine {

// What a key holds. Other is a value this store never writes (a real number or a blob put into the
// file by hand); both getters give their fallback for it.
enum class PreferenceType { Missing, Int, String, Other };

class PreferenceStore {
public:
    // The path that opens a store living in memory only (gone when closed).
    static constexpr const char* kInMemory = ":memory:";

    PreferenceStore();
    ~PreferenceStore();
    PreferenceStore(PreferenceStore&&) noexcept;
    PreferenceStore& operator=(PreferenceStore&&) noexcept;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens (creating the file and its folder when missing) the store at `path`, closing any open
    // one. A damaged file is moved aside and recreated, which still counts as success; the failure
    // cases are a folder that cannot be written, a path that is a folder, a locked file, or a store
    // that cannot be moved aside or recreated. The error names the file; Open does not log it.
    [[nodiscard]] Result<> Open(const std::string& path);
    // Opens a store in memory holding a copy of the values in the file at `path`, which is only read
    // (no lock, no journal: it works in a read-only folder) and never written. Changes go to the copy
    // and are gone when it closes. Fails when the file cannot be read as a store. Values a crash left in
    // the write-ahead log only (not yet folded into the file) are not seen: reading the log would
    // need the locks a read-only folder cannot hold.
    [[nodiscard]] Result<> OpenCopy(const std::string& path);
    // Closes the file; later gets return their fallback and changes fail.
    void Close();
    bool IsOpen() const;
    // The file this store was opened from; empty when closed.
    const std::string& Path() const;
    // Where the last Open moved a damaged file; empty when it found none.
    const std::string& MovedAsidePath() const;

    // The integer under `key`, or `fallback` when it is missing, holds a string or (in a file edited
    // by hand) an integer beyond 32 bits.
    int GetInt(std::string_view key, int fallback = 0) const;
    [[nodiscard]] Result<> SetInt(std::string_view key, int value);
    // The string under `key`, or `fallback` when it is missing or holds an integer.
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    [[nodiscard]] Result<> SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    PreferenceType TypeOf(std::string_view key) const;
    [[nodiscard]] Result<> DeleteKey(std::string_view key);
    [[nodiscard]] Result<> DeleteAll();
    // Number of keys stored.
    size_t KeyCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
