#pragma once
// MediationAdsManager: the game's side of the ad-mediation service (engine/sdk/AdMediation.h), owned
// by PluginManager. It keeps the unit ids, the switch that turns interstitials and the banner off for
// good, the remote settings, and the reward callback of the rewarded ad on screen.
//   Interstitials show with the chance of their placement's remote setting: a draw r of 0..99 shows
//   when r <= setting, so 100 always shows, 50 with chance 51/100 and 0 only on the draw 0.
//   A rewarded ad's reward goes to the stored callback once, and every such reward adds one to the
//   profile's ads count, whether or not the callback paid the player (a rewarded button pays only
//   for an ad watched long enough).
//   Units are reloaded after they are shown or fail to show, and 3 s after a failed load.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "framework/PluginManagerConfig.h"
#include "plugins/AdsPosition.h"
#include "plugins/RemoteData.h"

namespace Engine {
class AdMediation;
class RemoteSettings;
struct AdEvent;
}  // namespace Engine

class MediationAdsManager {
public:
    static constexpr const char* ShowAdsKey = "DONT_SHOW_ADS";
    static constexpr float kReloadAfterFailureSeconds = 3.0f;

    // Reads the stored switch and remote values, starts the remote fetch and initialises the service.
    MediationAdsManager(TorviGame::PluginManagerConfig config, Engine::AdMediation& sdk,
                        Engine::RemoteSettings& remote);
    ~MediationAdsManager();
    MediationAdsManager(const MediationAdsManager&) = delete;
    MediationAdsManager& operator=(const MediationAdsManager&) = delete;

    void RequestInterstitial(AdsPosition position);
    void ShowBanner();
    void HideBanner();
    bool IsRewardedAdsReady();
    // `reward` runs on the reward of the ad now shown.
    void ShowRewardAds(std::function<void()> reward, const std::string& placement);
    void SetDontShowAds();
    // Advances the reload timers by unscaled seconds.
    void Update(float seconds);

    std::string bannerAdUnitId, interstitialAdUnitId1, interstitialAdUnitId2, rewardedAdUnitId1,
        rewardedAdUnitId2;
    bool adsDisable = false;
    RemoteData remoteData;
    std::function<void()> rewardVideoCallback;
    TorviGame::PluginManagerConfig config;

private:
    void OnSdkInitialized();
    void OnRemoteCompleted(bool success);
    void OnEvent(const Engine::AdEvent& event);
    void OnReward();
    void LoadInterstitials();
    void LoadRewarded();
    int SettingOf(AdsPosition position) const;

    Engine::Ref<Engine::AdMediation> sdk_;
    Engine::Ref<Engine::RemoteSettings> remote_;
    float interstitialRetry_ = -1, rewardedRetry_ = -1;  // seconds to a reload; negative: none due
};
