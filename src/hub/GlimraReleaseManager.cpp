/*
 * Looks up the release row for the current ad count on each call and turns a missing row into a
 * zero budget.
 */
#include "hub/GlimraReleaseManager.h"

#include <string>

#include "data/GameData.h"
#include "data/Profile.h"
#include "data/ReleaseData.h"

GlimraReleaseManager::GlimraReleaseManager(const TorviGame::GameData& data, const Profile& profile)
    : data(data), profile(profile) {}

float GlimraReleaseManager::CoinRelease() const {
    const ReleaseData* row = Row();
    return row ? float(row->coinReleaseSum) : 0.0f;
}

float GlimraReleaseManager::DollarRelease() const {
    const ReleaseData* row = Row();
    return row ? row->dollarReleaseSum : 0.0f;
}

const ReleaseData* GlimraReleaseManager::Row() const {
    const int32_t adsCount = profile.AdsCount();
    // The row count is checked before the id: with 5 rows, an AdsCount of 6 gives null even if a
    // row "6" exists.
    if (int64_t(data.releaseDataList.size()) < adsCount) return nullptr;
    auto it = data.releaseDataDictionary.find(std::to_string(adsCount));
    return it == data.releaseDataDictionary.end() ? nullptr : it->second;
}
