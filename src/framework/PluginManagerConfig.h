#pragma once
// PluginManagerConfig: ad unit ids, the mediation key and contact settings of the plug-ins. Ids and
// keys are deployment settings, so they are read from the settings object "plugins" (same names).
#include <string>

namespace TorviGame {

struct PluginManagerConfig {
    std::string iosAppId;
    std::string mediationSdkKey;
    std::string iosBannerId, iosInterstitialId1, iosInterstitialId2, iosRewardedId1, iosRewardedId2;
    std::string androidBannerId, androidInterstitialId1, androidInterstitialId2, androidRewardedId1,
        androidRewardedId2;
    std::string developerEmail;
    std::string facebookMainPage;
    std::string androidLeaderBoardKey, iosLeaderBoardKey;

    // The values of the settings object "plugins"; missing ones stay empty.
    static PluginManagerConfig FromSettings();
};

}  // namespace TorviGame
