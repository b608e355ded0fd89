/*
 * Decides when a rating offer is due and holds it until it can be opened. Awake counts the start,
 * PopRateView marks the offer due, Update polls for the right moment, and Answer withdraws it for
 * good.
 */
#include "plugins/RateManager.h"

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/prefs/Prefs.h"
#include "framework/TorviGameFramework.h"
#include "plugins/HostComponent.h"

RateManager* RateManager::Instance() {
    return HostComponent<RateManager>();
}

void RateManager::Awake() {
    // A missing key reads as 0, so the first start counts as 1.
    bootTimes = Engine::Prefs::GetInt(kBootTimesKey, 0) + 1;
    (void)Engine::Prefs::SetInt(kBootTimesKey, bootTimes);  // not stored: logged by Prefs
    allowRate = Engine::Prefs::GetInt(kAllowRateKey, 1) == 1;
}

void RateManager::SetAllowRate(bool allow) {
    allowRate = allow;
    (void)Engine::Prefs::SetInt(kAllowRateKey, allow ? 1 : 0);  // not stored: logged by Prefs
}

void RateManager::PopRateView() {
    if (!allowRate) return;
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    const float dollar = profiles.empty() ? 0.0f : profiles[0]->Dollar();
    if (bootTimes >= rateBootTimes || dollar >= rateDollarCount) offerDue_ = true;
}

void RateManager::Update() {
    // Both functions are tested for being set before isResting is called, since calling an empty
    // std::function throws.
    if (!offerDue_ || !allowRate || !isResting || !openRateView || !isResting()) return;
    // Cleared before opening, so the offer opens once and not on each later update.
    offerDue_ = false;
    openRateView();
}

void RateManager::Answer() {
    offerDue_ = false;
    SetAllowRate(false);
    TorviGame::TorviGameFramework::Instance()->SetAllowRateUsPopup(false);
}
