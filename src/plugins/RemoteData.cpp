/*
 * Copies the settings between the struct, the preference store and the remote service by looping
 * over one table, so a setting with a row there takes part in loading, fetching and saving alike.
 */
#include "plugins/RemoteData.h"

#include "engine/prefs/Prefs.h"

namespace {
struct Column {
    const char* preferenceKey;
    const char* remoteKey;
    int32_t remoteDefault;
    int32_t RemoteData::*field;
};

// remoteDefault applies when a successful fetch lacks the key, the struct's initial value when the
// preference was never stored. They differ for `start`: 0 before any fetch, 100 from a fetch
// without that key.
constexpr Column kColumns[] = {
    {"remote_data_banner", "banner", 0, &RemoteData::banner},
    {"remote_data_start", "start", 100, &RemoteData::start},
    {"remote_data_middle", "android_middle", 100, &RemoteData::middle},
    {"remote_data_end", "end", 100, &RemoteData::end},
    {"remote_data_cbi", "cbi", 0, &RemoteData::cbi},
    {"remote_data_cbr", "cbr", 0, &RemoteData::cbr},
    {"android_dollar_ui", "android_dollar_ui", 0, &RemoteData::androidDollarUI},
    {"ios_dollar_ui", "ios_dollar_ui", 0, &RemoteData::iosDollarUI},
};
}  // namespace

RemoteData RemoteData::FromPreferences() {
    RemoteData data;
    // The field still holds its initial value here, which serves as the fallback.
    for (const Column& c : kColumns) data.*c.field = Engine::Prefs::GetInt(c.preferenceKey, data.*c.field);
    return data;
}

RemoteData RemoteData::FromRemote(const std::function<int(const std::string&, int)>& read) {
    RemoteData data;
    for (const Column& c : kColumns) data.*c.field = read(c.remoteKey, c.remoteDefault);
    return data;
}

void RemoteData::Save() const {
    // A value that is not stored was logged by Prefs; the session goes on with the fetched values.
    for (const Column& c : kColumns) (void)Engine::Prefs::SetInt(c.preferenceKey, this->*c.field);
}
