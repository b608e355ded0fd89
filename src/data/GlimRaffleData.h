#pragma once
// GlimRaffleData: one raffle of the hub (table section 10); glimRaffleDataDictionary finds it by id. Wheel
// and scratch-card raffle prizes pick a row uniformly.
//
// Progress: Count, saved to "json/GlimRaffleData_<id>" on every set (see ProgressRecord.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "data/ProgressRecord.h"
#include "data/RecordManager.h"
#include "data/TableDeclaration.h"

class GlimRaffleData : public ProgressRecord<GlimRaffleData> {
public:
    static constexpr TableInfo kTable{"GlimRaffleData", "glimRaffleData", 10, 1, 0};
    // The columns, in table order.
    static constexpr auto Columns() {
        // clang-format off
        return std::tuple{
            TableColumn("id", &GlimRaffleData::id),
            TableColumn("name", &GlimRaffleData::name),
            TableColumn("value", &GlimRaffleData::value),
            TableColumn("price", &GlimRaffleData::price),
            TableColumn("timerName", &GlimRaffleData::timerName),
            ProgressColumn("count", &GlimRaffleData::count, &GlimRaffleData::SetCount),
        };
        // clang-format on
    }

    std::string id;         // raffle id
    std::string name;       // name shown in texts
    int32_t value = 0;      // the prize: dollars, or tokens when cash-out is not offered
    int32_t price = 0;      // tokens per ticket
    std::string timerName;  // name of the raffle's claim timer, whose period is the drawing period

    // the player's tickets in the current period
    int32_t Count() const { return count; }
    void SetCount(int32_t value) { SetProgress(count, value); }

private:
    int32_t count = 0;
};

// The table of GlimRaffleData: built from its section; its part of the storage snapshot.
class GlimRaffleDataManager : public ProgressRecordManager<GlimRaffleData> {
public:
    static std::string SerializeObject();
    static void DeserializeObject(std::string_view json);
};

extern template class ProgressRecord<GlimRaffleData>;
extern template class RecordManager<GlimRaffleData>;
extern template class ProgressRecordManager<GlimRaffleData>;
