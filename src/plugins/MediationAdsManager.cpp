/*
 * Runs one banner, two interstitial units and two rewarded units through the mediation service.
 * The constructor starts the remote fetch and the service's initialisation; declaring units,
 * hooking events and the first loads wait for the service's callback. A show request takes the
 * first ready unit of its pair, and the events that come back pay the reward, reload the pair or
 * arm a retry timer that Update counts down. rewardVideoCallback is the link between a rewarded
 * request and its later reward event.
 */
#include "plugins/MediationAdsManager.h"

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/RemoteSettings.h"

namespace {
// Gives the first profile of the list, or nullptr while the list is empty, so callers must test
// the result.
Profile* CurrentProfile() {
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    return profiles.empty() ? nullptr : profiles[0].get();
}
}  // namespace

// The parameter is called pluginConfig so that `config` in the body means the filled member and
// not the moved-from argument.
MediationAdsManager::MediationAdsManager(TorviGame::PluginManagerConfig pluginConfig,
                                         Engine::AdMediation& sdk, Engine::RemoteSettings& remote)
    : config(std::move(pluginConfig)), sdk_(&sdk), remote_(&remote) {
    // Only the key's presence is tested: SetDontShowAds stores the value 0 under it, so a test of
    // the value would read as "not disabled".
    adsDisable = Engine::Prefs::HasKey(ShowAdsKey);
    // Loaded before the fetch starts, so requests made while it is still running use the stored
    // settings.
    remoteData = RemoteData::FromPreferences();
    remote.onCompleted = [this](bool success) { OnRemoteCompleted(success); };
    remote.FetchAndActivate();

    // The unit ids must be in place before Initialize, because OnSdkInitialized reads them.
    bannerAdUnitId = config.androidBannerId;
    interstitialAdUnitId1 = config.androidInterstitialId1;
    interstitialAdUnitId2 = config.androidInterstitialId2;
    rewardedAdUnitId1 = config.androidRewardedId1;
    rewardedAdUnitId2 = config.androidRewardedId2;
    sdk.SetSdkKey(config.mediationSdkKey);
    sdk.Initialize([this] { OnSdkInitialized(); });
}

// Both callbacks capture `this`, and the services are not owned here, so they are detached before
// this object goes.
MediationAdsManager::~MediationAdsManager() {
    if (sdk_) sdk_->onEvent = nullptr;
    if (remote_) remote_->onCompleted = nullptr;
}

// The order matters: the event handler is set before the first load so that load failures reach
// OnEvent, and each unit is declared before it is loaded.
void MediationAdsManager::OnSdkInitialized() {
    sdk_->CreateBanner(bannerAdUnitId, Engine::Color::Black());
    sdk_->onEvent = [this](const Engine::AdEvent& event) { OnEvent(event); };
    sdk_->DeclareUnit(interstitialAdUnitId1, Engine::AdKind::Interstitial);
    sdk_->DeclareUnit(interstitialAdUnitId2, Engine::AdKind::Interstitial);
    LoadInterstitials();
    sdk_->DeclareUnit(rewardedAdUnitId1, Engine::AdKind::Rewarded);
    sdk_->DeclareUnit(rewardedAdUnitId2, Engine::AdKind::Rewarded);
    LoadRewarded();
    sdk_->SetHasUserConsent(true);
    sdk_->SetIsAgeRestrictedUser(false);
    sdk_->SetDoNotSell(false);
}

void MediationAdsManager::OnRemoteCompleted(bool success) {
    // A failed fetch brings only defaults; the stored values of the last good fetch stay in force.
    if (!success) {
        Engine::Log::Warning("remote settings: the fetch failed; the stored values stay");
        return;
    }
    // A key the remote side lacks gets the fallback passed in, which RemoteData takes from its
    // column table.
    remoteData = RemoteData::FromRemote([this](const std::string& key, int fallback) {
        return remote_ ? remote_->GetInt(key, fallback) : fallback;
    });
    // Stored so that the next start begins with these values while its own fetch is running.
    remoteData.Save();
}

int MediationAdsManager::SettingOf(AdsPosition position) const {
    switch (position) {
        case AdsPosition::GameStart:
            return remoteData.start;
        case AdsPosition::GameMiddle:
            return remoteData.middle;
        case AdsPosition::GameEnd:
            return remoteData.end;
    }
    // Reached only by a value outside the three positions; 100 is above the highest draw, 99, so
    // such a request is never turned down by chance.
    return 100;
}

// The request is counted before the switch and the draw are looked at, so the count covers
// requests that show nothing.
void MediationAdsManager::RequestInterstitial(AdsPosition position) {
    if (!sdk_) return;
    sdk_->CountRequest(std::string("interstitial/") + AdsPositionName(position));
    if (adsDisable) return;
    const int r = Engine::Random::Range(0, 100);
    // With a setting of 30, a draw of 31 ends here with a reload only, while a draw of 30 goes on
    // to show.
    if (SettingOf(position) < r) {
        LoadInterstitials();
        return;
    }
    if (sdk_->IsReady(interstitialAdUnitId1))
        sdk_->Show(interstitialAdUnitId1);
    else if (sdk_->IsReady(interstitialAdUnitId2))
        sdk_->Show(interstitialAdUnitId2);
    LoadInterstitials();
}

void MediationAdsManager::ShowBanner() {
    if (sdk_ && !adsDisable) sdk_->ShowBanner(bannerAdUnitId);
}

// Does not test adsDisable, because SetDontShowAds calls it after setting that switch.
void MediationAdsManager::HideBanner() {
    if (sdk_) sdk_->HideBanner(bannerAdUnitId);
}

// A "no" also asks for both units to be loaded, so a caller that keeps polling keeps the loading
// going.
bool MediationAdsManager::IsRewardedAdsReady() {
    if (!sdk_) return false;
    if (sdk_->IsReady(rewardedAdUnitId1) || sdk_->IsReady(rewardedAdUnitId2)) return true;
    LoadRewarded();
    return false;
}

// Ignores adsDisable: the switch covers interstitials and the banner, and rewarded ads stay
// available.
void MediationAdsManager::ShowRewardAds(std::function<void()> reward, const std::string& placement) {
    if (!sdk_) return;
    sdk_->CountRequest("rewarded/" + placement);
    // Stored before Show so that it is in place whenever the reward event arrives; it replaces the
    // callback of an earlier request.
    rewardVideoCallback = std::move(reward);
    if (sdk_->IsReady(rewardedAdUnitId1))
        sdk_->Show(rewardedAdUnitId1);
    else if (sdk_->IsReady(rewardedAdUnitId2))
        sdk_->Show(rewardedAdUnitId2);
    LoadRewarded();
}

void MediationAdsManager::SetDontShowAds() {
    adsDisable = true;
    HideBanner();
    // Its presence is what counts at the next start.
    (void)Engine::Prefs::SetInt(ShowAdsKey, 0);  // not stored: logged by Prefs; off for this run
}

void MediationAdsManager::OnReward() {
    // Taken before it runs: a second reward event of the same show finds nothing to pay.
    std::function<void()> reward = std::move(rewardVideoCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. This
    // happens before the reward runs, so a new callback set by the reward itself is kept.
    rewardVideoCallback = nullptr;
    if (!reward) return;
    reward();
    // Every rewarded ad the service paid for counts, also one the asking control declined to pay.
    if (Profile* profile = CurrentProfile())
        profile->SetAdsCount(profile->AdsCount() + 1);
    else
        Engine::Log::Warning("ads: a reward was paid with no profile loaded; the ads count was not raised");
}

void MediationAdsManager::OnEvent(const Engine::AdEvent& event) {
    using Engine::AdEventType;
    const bool rewarded = event.kind == Engine::AdKind::Rewarded;
    // Banner events stop here; otherwise the code below would treat them as interstitial events.
    if (event.kind == Engine::AdKind::Banner) return;
    switch (event.type) {
        case AdEventType::Rewarded:
            if (rewarded) OnReward();
            break;
        case AdEventType::Hidden:
        case AdEventType::DisplayFailed:
            // No reward comes after the ad has gone: a callback left now would pay a later ad.
            if (rewarded) rewardVideoCallback = nullptr;
            rewarded ? LoadRewarded() : LoadInterstitials();
            break;
        // Both units of a kind share one timer. A second failure sets it back to the full delay,
        // and one expiry reloads the pair.
        case AdEventType::LoadFailed:
            (rewarded ? rewardedRetry_ : interstitialRetry_) = kReloadAfterFailureSeconds;
            break;
        default:
            break;
    }
}

// A negative timer is idle and is not counted down. Armed at 3 with steps of 0.5 s, it reaches 0
// on the sixth call and reloads.
void MediationAdsManager::Update(float seconds) {
    if (interstitialRetry_ >= 0 && (interstitialRetry_ -= seconds) <= 0) {
        // Reset before the load, so that a failure reported during the load can arm the timer
        // again without being overwritten.
        interstitialRetry_ = -1;
        LoadInterstitials();
    }
    if (rewardedRetry_ >= 0 && (rewardedRetry_ -= seconds) <= 0) {
        rewardedRetry_ = -1;
        LoadRewarded();
    }
}

void MediationAdsManager::LoadInterstitials() {
    if (!sdk_) return;
    sdk_->Load(interstitialAdUnitId1);
    sdk_->Load(interstitialAdUnitId2);
}

void MediationAdsManager::LoadRewarded() {
    if (!sdk_) return;
    sdk_->Load(rewardedAdUnitId1);
    sdk_->Load(rewardedAdUnitId2);
}
