/*
 * Turns an ads count, a stage number and the player's balance into what a finished level offers,
 * from the tables in GameData and two stored preferences. The row lookups hand out pointers their
 * callers do not own, and a release row found by ads count serves CheckDollarOffer as its budget.
 * Nothing is credited or saved here; callers act on the answers.
 */
#include "arcade/LevelRewards.h"

#include <cmath>
#include <string>

#include "data/GameData.h"
#include "data/Profile.h"
#include "data/ReleaseData.h"
#include "data/StageData.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {
// The attribution plug-in stores the install's network here ("FREE" for organic installs), and the
// remote settings store the dollar switch.
constexpr const char* kNetworkKey = "kc_network_key";
constexpr const char* kOrganicNetwork = "FREE";
constexpr const char* kDollarSwitchKey = "android_dollar_ui";
}  // namespace

const ReleaseData* ReleaseRowForAds(int32_t adsCount) {
    auto* data = TorviGame::GameData::Instance();
    std::string key;
    if (adsCount <= 497) {
        key = std::to_string(adsCount + 1);
    } else {
        Engine::Log::Error("广告观看次数越界" + std::to_string(adsCount));
        key = "499";
    }
    if (auto it = data->releaseDataDictionary.find(key); it != data->releaseDataDictionary.end())
        return it->second;
    return data->releaseDataList.empty() ? nullptr : data->releaseDataList.back().get();
}

const StageData* StageRowFor(int32_t stage, bool* clamped) {
    auto& rows = TorviGame::GameData::Instance()->stageDataList;
    if (clamped) *clamped = false;
    if (rows.empty()) return nullptr;
    // Negative stages play row 0 without setting clamped.
    if (stage < 0) stage = 0;
    if (stage >= int32_t(rows.size())) {
        if (clamped) *clamped = true;
        return rows.back().get();
    }
    return rows[stage].get();
}

float RoundToCents(float dollars) {
    return std::round(dollars * 100.0f) / 100.0f;
}

bool HaveCashOut() {
    // With nothing stored both defaults apply, so dollars stay off.
    const bool fromPromotion = Engine::Prefs::GetString(kNetworkKey, kOrganicNetwork) != kOrganicNetwork;
    return fromPromotion || Engine::Prefs::GetInt(kDollarSwitchKey, 0) == 1;
}

DollarCheck CheckDollarOffer(const Profile& profile, const StageData& playedStage, float currentStageDollar,
                             const ReleaseData& budget) {
    const float owned = profile.Dollar(), sum = budget.dollarReleaseSum;
    if (!(owned < sum && playedStage.dollarReward > 0 && currentStageDollar > 0 &&
          profile.Stage() >= profile.DollarFinishStage()))
        return {};
    // With a budget of 10, 9.70 owned and a stage prize of 0.50, the total of 10.20 passes the
    // budget, so only the remaining 0.30 is offered.
    const float dollar = sum >= currentStageDollar + owned ? currentStageDollar : sum - owned;
    return {true, RoundToCents(dollar)};
}

bool OffersCoins(int32_t coin, int32_t cheapestCardCoin) {
    // With the cheapest card at 1000 coins, 400 still opens the popup and 401 does not.
    return coin <= cheapestCardCoin - 600;
}
