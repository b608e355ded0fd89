#include "engine/prefs/Prefs.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace Engine {
namespace {

PreferenceStore& Current() {
    static PreferenceStore store;
    return store;
}

void OpenInMemory() {
    // Opening a memory store touches no file; failing would mean SQLite itself is unusable.
    if (Result<> opened = Current().Open(PreferenceStore::kInMemory); !opened)
        Log::Error("Preferences are unavailable: " + opened.error);
}

}  // namespace

Result<> Prefs::Open(const std::string& path) {
    Result<> opened = Current().Open(path);
    if (!opened) {
        Log::Error(opened.error + "; preferences are kept in memory until exit");
        OpenInMemory();
    }
    return opened;
}

Result<> Prefs::OpenDefault() {
    return Open(Files::Join(App::PersistentDataPath(), kFileName));
}

void Prefs::Close() {
    Current().Close();
}

PreferenceStore& Prefs::Store() {
    if (!Current().IsOpen()) OpenInMemory();
    return Current();
}

}  // namespace Engine
