#pragma once
// GlimHomeSpinData: one home-spin card of the hub (table section 6), which opens the three reels. The hub
// offers 12 at a time; glimHomeSpinDataDictionary finds a card by id for the reel view.
//
// Progress: FreeSpin, Choose, saved to "json/GlimHomeSpinData_<id>" on every set (see ProgressRecord.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "data/ProgressRecord.h"
#include "data/RecordManager.h"
#include "data/TableDeclaration.h"

class GlimHomeSpinData : public ProgressRecord<GlimHomeSpinData> {
public:
    // The hub offers 12 cards at a time.
    static constexpr TableInfo kTable{"GlimHomeSpinData", "glimHomeSpinData", 6, 12, 0};
    // The columns, in table order.
    static constexpr auto Columns() {
        // clang-format off
        return std::tuple{
            TableColumn("id", &GlimHomeSpinData::id),
            TableColumn("targetId", &GlimHomeSpinData::targetId),
            TableColumn("hitType", &GlimHomeSpinData::hitType),
            TableColumn("token", &GlimHomeSpinData::token),
            TableColumn("dollar", &GlimHomeSpinData::dollar),
            TableColumn("otherToken", &GlimHomeSpinData::otherToken),
            TableColumn("otherDollar", &GlimHomeSpinData::otherDollar),
            TableColumn("hitTargetChance", &GlimHomeSpinData::hitTargetChance),
            TableColumn("hitOtherChance", &GlimHomeSpinData::hitOtherChance),
            ProgressColumn("freeSpin", &GlimHomeSpinData::freeSpin, &GlimHomeSpinData::SetFreeSpin),
            ProgressColumn("choose", &GlimHomeSpinData::choose, &GlimHomeSpinData::SetChoose),
            TableColumn("imageId", &GlimHomeSpinData::imageId),
        };
        // clang-format on
    }

    std::string id;             // card id
    int32_t targetId = 0;       // goal symbol, 0 to 9
    int32_t hitType = 0;        // 0 = token card; any other value = dollar card
    int32_t token = 0;          // main prize of a token card
    float dollar = 0;           // main prize of a dollar card
    int32_t otherToken = 0;     // second prize (three equal symbols other than the goal) of a token card
    float otherDollar = 0;      // second prize of a dollar card
    float hitTargetChance = 0;  // chance, 0 to 1, of the main prize
    float hitOtherChance = 0;   // chance, 0 to 1, of the second prize
    std::string imageId;        // art key: card picture in "icon", symbols imageId + "_0".."_9" in "symbol"

    // 1 while the card's free spin of the current offer period is unspent
    int32_t FreeSpin() const { return freeSpin; }
    void SetFreeSpin(int32_t value) { SetProgress(freeSpin, value); }
    // 1 while the card is on offer in the carousel
    int32_t Choose() const { return choose; }
    void SetChoose(int32_t value) { SetProgress(choose, value); }

private:
    int32_t freeSpin = 0;
    int32_t choose = 0;
};

// The table of GlimHomeSpinData: built from its section; its part of the storage snapshot.
class GlimHomeSpinDataManager : public ProgressRecordManager<GlimHomeSpinData> {
public:
    static std::string SerializeObject();
    static void DeserializeObject(std::string_view json);
};

extern template class ProgressRecord<GlimHomeSpinData>;
extern template class RecordManager<GlimHomeSpinData>;
extern template class ProgressRecordManager<GlimHomeSpinData>;
