/*
 * Finds the device identifier in a fixed order: the configured setting, then the stored one, then
 * a new random one that is stored for later calls.
 */
#include "engine/sdk/DeviceId.h"

#include <random>

#include "engine/core/Settings.h"
#include "engine/prefs/Prefs.h"

namespace Engine {

std::string DeviceId::UniqueIdentifier() {
    std::string configured = Settings::GetString("sdk.deviceId", "");
    if (!configured.empty()) return configured;
    std::string kept = Prefs::GetString(kPreferenceKey, "");
    if (!kept.empty()) return kept;
    std::random_device source;
    static const char kHex[] = "0123456789abcdef";
    std::string made(16, '0');
    // 16 digits of 4 random bits each give 64 bits.
    for (char& c : made) c = kHex[source() % 16];
    (void)Prefs::SetString(kPreferenceKey, made);  // not stored: logged by Prefs; kept for this run
    return made;
}

}  // namespace Engine
