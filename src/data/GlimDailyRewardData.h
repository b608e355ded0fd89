#pragma once
// GlimDailyRewardData: one day of the hub's seven-day reward streak (table section 4); rows 0 to 6 are the
// days.
#include <cstdint>
#include <string>
#include <tuple>

#include "data/RecordManager.h"
#include "data/TableDeclaration.h"

class GlimDailyRewardData {
public:
    static constexpr TableInfo kTable{"GlimDailyRewardData", "glimDailyRewardData", 4, 7, 0};
    // The columns, in table order.
    static constexpr auto Columns() {
        // clang-format off
        return std::tuple{
            TableColumn("id", &GlimDailyRewardData::id),
            TableColumn("type", &GlimDailyRewardData::type),
            TableColumn("reward", &GlimDailyRewardData::reward),
        };
        // clang-format on
    }

    std::string id;      // row id
    int32_t type = 0;    // reward kind; not read (every day pays tokens)
    int32_t reward = 0;  // tokens paid on this day of the streak
};

// The table of GlimDailyRewardData, built from its section of the table file.
class GlimDailyRewardDataManager : public RecordManager<GlimDailyRewardData> {};

extern template class RecordManager<GlimDailyRewardData>;
