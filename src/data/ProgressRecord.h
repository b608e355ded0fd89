#pragma once
// ProgressRecord: base of the table records that also carry player progress (knife skins, the
// sweepstakes cards, tickets and standings, the profile). Each such record keeps one JSON file,
// "<persistent data>/json/<Class>_<id>", holding every column under its field name.
//
// Lifetime of the values: the table gives every column when the row is read; LoadProgress then takes
// the progress fields from the record's file, or writes the file from the table values when it is
// missing or does not read as the record (a file that does not read is first kept beside it as
// "<file>.damaged-<unix time>", so no progress is lost without a trace). From then on every
// setter call rewrites the file before it returns (while the record's AutoSave is on, which nothing
// in the game turns off), so the disk always holds the latest values. Writing a field directly,
// as loading does, never saves.
//
// A record is owned by its GameData for the store's life and is not copyable: two copies would write
// one file. Derived classes declare their columns (TableDeclaration.h).
#include <string>
#include <string_view>

#include "engine/io/Result.h"

// Where LoadProgress took the progress values from.
enum class ProgressSource {
    File,   // the record's file
    Table,  // the table row; the file was written from it, to be flushed by the caller
};

template <class Derived>
class ProgressRecord {
public:
    // Setters save at once while this is on (the default); per record, so no store affects another.
    bool AutoSave() const { return autoSave; }
    void SetAutoSave(bool on) { autoSave = on; }

    ProgressRecord(const ProgressRecord&) = delete;
    ProgressRecord& operator=(const ProgressRecord&) = delete;

    // Writes every column to the record's file, replacing it atomically.
    Engine::Result<> Save();
    // Takes the progress fields from the file (other values in it are ignored; a missing field reads
    // as 0 or empty). Fails, changing nothing, when the file cannot be read or is not the record's JSON.
    Engine::Result<> Read();
    // The same from the text of a record file.
    Engine::Result<> ReadJson(std::string_view text);
    // Points the record at its file in `folder` and loads it: Read(), or, when the file is missing or
    // does not read, writes the file with the current values without flushing it (Sync::Later: a
    // first start writes many; the caller runs Files::SyncFolder once). Fails when a damaged file
    // cannot be moved aside or the file cannot be written.
    Engine::Result<ProgressSource> LoadProgress(const std::string& folder);

    const std::string& JsonFilePath() const { return jsonFilePath; }

protected:
    ProgressRecord() = default;
    ~ProgressRecord() = default;

    // The body of every progress setter: store, then save when autoSave is on. A failed write is
    // logged as an error naming the file; the new value stays in memory.
    template <class Value>
    void SetProgress(Value& field, Value value) {
        field = std::move(value);
        if (autoSave) SaveOrLog();
    }

    // Runs first in every save; the profile raises its version here.
    void BeforeSave() {}

private:
    std::string NextFileText();
    void SaveOrLog();
    std::string jsonFilePath;
    bool autoSave = true;
};
