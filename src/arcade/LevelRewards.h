#pragma once
// LevelRewards: what a finished level pays, apart from the level itself so every screen that shows a
// payout reads the same rows and the same rounding.
//
// Payout budget row: the release row keyed by the ads count + 1 while the count is at most 497, the
// row "499" beyond (logged once per lookup as an error naming the count); a key missing from the
// table falls back to its last row, so no lookup reads past the table's end.
#include <cstdint>
#include <optional>

class ReleaseData;
class StageData;
class Profile;

const ReleaseData* ReleaseRowForAds(int32_t adsCount);
// The stage row to play at `stage`: the row itself, or the last row past the end of the table (the
// caller logs that once). nullptr only for an empty table.
const StageData* StageRowFor(int32_t stage, bool* clamped = nullptr);
// Dollars rounded to whole cents (credits and offers never carry fractions of a cent).
float RoundToCents(float dollars);
// Whether dollar prizes are switched on for this install: it came from a promotion network (the
// network the attribution plug-in stored under "kc_network_key" is not "FREE"), or the stored remote
// setting "android_dollar_ui" is 1.
bool HaveCashOut();

struct DollarCheck {
    bool show = false;
    float dollar = 0.0f;
};
// The dollar offer at the end of a level: the stage's dollar prize, cut down to what the budget still
// allows, when the stage being played pays dollars and the player has reached the dollar stage.
DollarCheck CheckDollarOffer(const Profile& profile, const StageData& playedStage, float currentStageDollar,
                             const ReleaseData& budget);
// Whether the coin popup opens: the player is not yet within 600 coins of the cheapest gift card.
bool OffersCoins(int32_t coin, int32_t cheapestCardCoin);
