#pragma once
// PluginManager: the one way into advertising (a component on the framework host). Init, run by
// the boot, puts the ad-mediation and remote-settings services next to it and creates the ads
// manager (plugins/MediationAdsManager.h) with the plug-in settings; it also works out the device
// id of the sign-in message (MD5 of the device's unique identifier).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "plugins/AdsPosition.h"
#include "plugins/MediationAdsManager.h"

class PluginManager : public Engine::Component {
public:
    static constexpr const char* ShowAdsKey = "DONT_SHOW_ADS";

    // The component on the framework host, added on first use.
    static PluginManager* Instance();

    void Init();
    bool Initialized() const { return bool(adsManager); }

    // The live remote settings (the stored ones before Init).
    ::RemoteData RemoteData() const;
    bool AdsDisable() const { return adsManager && adsManager->adsDisable; }

    void RequestInterstitial(AdsPosition position);
    void ShowBanner();
    void HideBanner();
    bool IsRewardedAdsReady();
    // `reward` runs once, on the reward of the ad shown now; that reward also adds one to the
    // profile's ads count. `placement` names the asking control for the request counts.
    void ShowRewardAds(std::function<void()> reward, const std::string& placement = "rewarded");
    void SetDontShowAds();
    // Starts a purchase of the game's product `productId` (plugins/TorviIAPManager.h).
    void BuyProduct(const std::string& productId);
    void ShowLeaderBoard() {}
    void SubmitScore(int /*score*/) {}

    void Update() override;

    std::unique_ptr<MediationAdsManager> adsManager;
    std::string deviceId;
};
