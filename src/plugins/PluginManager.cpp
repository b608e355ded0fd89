/*
 * Passes advertising calls to the ads manager that Init creates, and purchases to TorviIAPManager.
 * Before Init the advertising calls do nothing and a rewarded ad counts as not ready. Update feeds
 * the ads manager's reload timers on each call.
 */
#include "plugins/PluginManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/DeviceId.h"
#include "engine/sdk/RemoteSettings.h"
#include "framework/Utility.h"
#include "plugins/HostComponent.h"
#include "plugins/TorviIAPManager.h"

PluginManager* PluginManager::Instance() {
    return HostComponent<PluginManager>();
}

void PluginManager::Init() {
    // The ads manager doubles as the "done" mark, so a repeated Init keeps the existing one and
    // its callbacks.
    if (adsManager) return;
    Engine::SceneObject* host = GetSceneObject();
    // Each service is looked up before it is added, so one already on the host is reused and not
    // doubled.
    auto* sdk = host->GetComponent<Engine::AdMediation>();
    if (!sdk) sdk = host->AddComponent<Engine::AdMediation>();
    auto* remote = host->GetComponent<Engine::RemoteSettings>();
    if (!remote) remote = host->AddComponent<Engine::RemoteSettings>();
    adsManager =
        std::make_unique<MediationAdsManager>(TorviGame::PluginManagerConfig::FromSettings(), *sdk, *remote);
    deviceId = TorviGame::Utility::Md5Sum(Engine::DeviceId::UniqueIdentifier());
}

::RemoteData PluginManager::RemoteData() const {
    return adsManager ? adsManager->remoteData : ::RemoteData::FromPreferences();
}

void PluginManager::RequestInterstitial(AdsPosition position) {
    if (adsManager) adsManager->RequestInterstitial(position);
}

void PluginManager::ShowBanner() {
    if (adsManager) adsManager->ShowBanner();
}

void PluginManager::HideBanner() {
    if (adsManager) adsManager->HideBanner();
}

bool PluginManager::IsRewardedAdsReady() {
    return adsManager && adsManager->IsRewardedAdsReady();
}

void PluginManager::ShowRewardAds(std::function<void()> reward, const std::string& placement) {
    if (adsManager) adsManager->ShowRewardAds(std::move(reward), placement);
}

void PluginManager::SetDontShowAds() {
    if (adsManager) adsManager->SetDontShowAds();
}

void PluginManager::BuyProduct(const std::string& productId) {
    TorviIAPManager::Instance()->BuyProduct(productId);
}

void PluginManager::Update() {
    // Unscaled time keeps the reload delay in real seconds when the game's time scale is changed
    // or set to zero.
    if (adsManager) adsManager->Update(Engine::Time::UnscaledDeltaTime());
}
