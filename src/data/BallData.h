#pragma once
// BallData: one knife skin of the shop (table section 0). The id is the skin's position as decimal text
// ("0" for the first row): the profile's BallId names a skin by it, and the game turns it back into
// a number to index ballDataList and the "knife" sprites. The shop shows pages of 16 rows.
//
// Progress: Unlock, LookCount, saved to "json/BallData_<id>" on every set (see ProgressRecord.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "data/ProgressRecord.h"
#include "data/RecordManager.h"
#include "data/TableDeclaration.h"

class BallData : public ProgressRecord<BallData> {
public:
    // The shop shows three pages of 16 skins.
    static constexpr TableInfo kTable{"BallData", "ballData", 0, 48, 0};
    // The columns, in table order.
    static constexpr auto Columns() {
        // clang-format off
        return std::tuple{
            TableColumn("id", &BallData::id),
            TableColumn("name", &BallData::name),
            ProgressColumn("unlock", &BallData::unlock, &BallData::SetUnlock),
            TableColumn("unlockTarget", &BallData::unlockTarget),
            TableColumn("unlockType", &BallData::unlockType),
            TableColumn("ballPrice", &BallData::ballPrice),
            ProgressColumn("lookCount", &BallData::lookCount, &BallData::SetLookCount),
            TableColumn("stampColor", &BallData::stampColor),
        };
        // clang-format on
    }

    std::string id;            // skin id, equal to the row's position
    std::string name;          // picture key in the "knife" sprite collection
    std::string unlockTarget;  // unlock type 1: the stage (decimal text) from which the skin is free
    int32_t unlockType = 0;    // ShopCellType: 0 bought for ballPrice coins, 1 stage reached, 2 rewarded ad
    int32_t ballPrice = 0;     // price in coins for unlock type 0
    std::string stampColor;    // HTML colour (#RRGGBB) of the splash the ball leaves with this skin

    // 1 = the player owns the skin; 0 = locked
    int32_t Unlock() const { return unlock; }
    void SetUnlock(int32_t value) { SetProgress(unlock, value); }
    // ads already watched on the skin's buy popup
    int32_t LookCount() const { return lookCount; }
    void SetLookCount(int32_t value) { SetProgress(lookCount, value); }

private:
    int32_t unlock = 0;
    int32_t lookCount = 0;
};

// The table of BallData: built from its section; its part of the storage snapshot.
class BallDataManager : public ProgressRecordManager<BallData> {
public:
    static std::string SerializeObject();
    static void DeserializeObject(std::string_view json);
};

extern template class ProgressRecord<BallData>;
extern template class RecordManager<BallData>;
extern template class ProgressRecordManager<BallData>;
