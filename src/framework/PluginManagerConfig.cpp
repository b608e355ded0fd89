/*
 * Fills a config by walking a table that pairs a setting name with a pointer to the member it goes
 * to; the loop puts "plugins." before the name, so iosAppId is read from "plugins.iosAppId".
 */
#include "framework/PluginManagerConfig.h"

#include <utility>

#include "engine/core/Settings.h"

namespace TorviGame {

PluginManagerConfig PluginManagerConfig::FromSettings() {
    PluginManagerConfig c;
    // A new member needs a row here as well, or it stays empty whatever the settings hold. The
    // pointers aim into the local c, so they are for use inside this function.
    std::pair<const char*, std::string*> fields[] = {
        {"iosAppId", &c.iosAppId},
        {"mediationSdkKey", &c.mediationSdkKey},
        {"iosBannerId", &c.iosBannerId},
        {"iosInterstitialId1", &c.iosInterstitialId1},
        {"iosInterstitialId2", &c.iosInterstitialId2},
        {"iosRewardedId1", &c.iosRewardedId1},
        {"iosRewardedId2", &c.iosRewardedId2},
        {"androidBannerId", &c.androidBannerId},
        {"androidInterstitialId1", &c.androidInterstitialId1},
        {"androidInterstitialId2", &c.androidInterstitialId2},
        {"androidRewardedId1", &c.androidRewardedId1},
        {"androidRewardedId2", &c.androidRewardedId2},
        {"developerEmail", &c.developerEmail},
        {"facebookMainPage", &c.facebookMainPage},
        {"androidLeaderBoardKey", &c.androidLeaderBoardKey},
        {"iosLeaderBoardKey", &c.iosLeaderBoardKey},
    };
    for (auto& [name, value] : fields)
        *value = Engine::Settings::GetString(std::string("plugins.") + name, "");
    return c;
}

}  // namespace TorviGame
