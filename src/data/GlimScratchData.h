#pragma once
// GlimScratchData: one scratch card of the hub (table section 11). A set is dealt in table order; the first
// three rows start unlocked.
//
// Progress: Unlock, Available, saved to "json/GlimScratchData_<id>" on every set (see ProgressRecord.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "data/ProgressRecord.h"
#include "data/RecordManager.h"
#include "data/TableDeclaration.h"

class GlimScratchData : public ProgressRecord<GlimScratchData> {
public:
    // A set starts with three unlocked cards.
    static constexpr TableInfo kTable{"GlimScratchData", "glimScratchData", 11, 3, 0};
    // The columns, in table order.
    static constexpr auto Columns() {
        // clang-format off
        return std::tuple{
            TableColumn("id", &GlimScratchData::id),
            TableColumn("targetId", &GlimScratchData::targetId),
            TableColumn("hitType", &GlimScratchData::hitType),
            TableColumn("token", &GlimScratchData::token),
            TableColumn("dollar", &GlimScratchData::dollar),
            TableColumn("otherToken", &GlimScratchData::otherToken),
            TableColumn("otherDollar", &GlimScratchData::otherDollar),
            TableColumn("hitTargetChance", &GlimScratchData::hitTargetChance),
            TableColumn("hitOtherChance", &GlimScratchData::hitOtherChance),
            TableColumn("raffleChance", &GlimScratchData::raffleChance),
            TableColumn("expireTime", &GlimScratchData::expireTime),
            ProgressColumn("unlock", &GlimScratchData::unlock, &GlimScratchData::SetUnlock),
            ProgressColumn("available", &GlimScratchData::available, &GlimScratchData::SetAvailable),
            TableColumn("imageId", &GlimScratchData::imageId),
        };
        // clang-format on
    }

    std::string id;             // card id
    int32_t targetId = 0;       // goal symbol, 0 to 9
    int32_t hitType = 0;        // 0 = token card; any other value = dollar card
    int32_t token = 0;          // main prize of a token card
    float dollar = 0;           // main prize of a dollar card
    int32_t otherToken = 0;     // second prize of a token card
    float otherDollar = 0;      // second prize of a dollar card
    float hitTargetChance = 0;  // chance, 0 to 1, of the main prize
    float hitOtherChance = 0;   // chance, 0 to 1, of the second prize
    float raffleChance = 0;     // chance, 0 to 1, that the card also carries a raffle ticket
    int32_t expireTime = 0;     // seconds after the set was dealt at which the card expires
    std::string imageId;        // art key, as for GlimHomeSpinData

    // 1 = scratchable; 0 = behind the cover until an ad is watched
    int32_t Unlock() const { return unlock; }
    void SetUnlock(int32_t value) { SetProgress(unlock, value); }
    // 1 while the card is in the current set; 0 once scratched, discarded or expired
    int32_t Available() const { return available; }
    void SetAvailable(int32_t value) { SetProgress(available, value); }

private:
    int32_t unlock = 0;
    int32_t available = 0;
};

// The table of GlimScratchData: built from its section; its part of the storage snapshot.
class GlimScratchDataManager : public ProgressRecordManager<GlimScratchData> {
public:
    static std::string SerializeObject();
    static void DeserializeObject(std::string_view json);
};

extern template class ProgressRecord<GlimScratchData>;
extern template class RecordManager<GlimScratchData>;
extern template class ProgressRecordManager<GlimScratchData>;
