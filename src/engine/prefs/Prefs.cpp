#include "engine/prefs/Prefs.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"

namespace Engine {
namespace {

struct State : WorldSystem {
    PreferenceStore store;
    std::string notStored;  // why changes stay in memory; empty while they reach the file
};

State& Current() {
    return World::Running().Need<State>();
}

void OpenInMemory() {
    // Opening a memory store touches no file; failing would mean SQLite itself is unusable.
    if (Result<> opened = Current().store.Open(PreferenceStore::kInMemory); !opened)
        Log::Error("Preferences are unavailable: " + opened.error);
}

// The outcome of one change as the game sees it: stored, or why not.
Result<> Stored(std::string_view key, Result<> change) {
    if (!change) {
        Log::Error(change.error);
        return change;
    }
    if (!Current().notStored.empty())
        return Fail("preference \"" + std::string(key) +
                    "\" is kept until exit but not saved: " + Current().notStored);
    return Ok();
}

// A store in a folder this process cannot write opens, but every change would fail; say why at once.
Result<> OpenWritable(PreferenceStore& store, const std::string& path) {
    const std::string folder = Files::DirectoryOf(path);
    if (path != PreferenceStore::kInMemory && Files::IsDirectory(folder))
        if (Result<> writable = Files::CheckWritable(folder); !writable)
            return Fail("preference store \"" + path + "\" cannot be changed: " + writable.error);
    return store.Open(path);
}

}  // namespace

Result<> Prefs::Open(const std::string& path) {
    State& state = Current();
    Result<> opened = OpenWritable(state.store, path);
    if (opened) {
        state.notStored.clear();
        return opened;
    }
    state.notStored = opened.error;
    if (Files::Exists(path) && !Files::IsDirectory(path) && state.store.OpenCopy(path)) {
        Log::Error(opened.error +
                   "; the values stored there are read, changes are kept in memory until exit");
    } else {
        Log::Error(opened.error + "; preferences are kept in memory until exit");
        OpenInMemory();
    }
    return opened;
}

Result<> Prefs::OpenDefault() {
    return Open(Files::Join(App::PersistentDataPath(), kFileName));
}

void Prefs::Close() {
    if (State* state = World::Find<State>()) {
        state->store.Close();
        state->notStored.clear();
    }
}

PreferenceStore& Prefs::Store() {
    if (!Current().store.IsOpen()) OpenInMemory();
    return Current().store;
}

const std::string& Prefs::NotStoredReason() {
    return Current().notStored;
}

Result<> Prefs::SetInt(std::string_view key, int value) {
    return Stored(key, Store().SetInt(key, value));
}
Result<> Prefs::SetString(std::string_view key, std::string_view value) {
    return Stored(key, Store().SetString(key, value));
}
Result<> Prefs::DeleteKey(std::string_view key) {
    return Stored(key, Store().DeleteKey(key));
}
Result<> Prefs::DeleteAll() {
    return Stored("*", Store().DeleteAll());
}

}  // namespace Engine
