#pragma once
// GlimSpinGameData: one cell of the spin-game wheel (table section 12); row i is cell i of the 18-cell wheel.
#include <cstdint>
#include <string>
#include <tuple>

#include "data/RecordManager.h"
#include "data/TableDeclaration.h"

class GlimSpinGameData {
public:
    // One row per cell of the wheel, which has exactly 18.
    static constexpr TableInfo kTable{"GlimSpinGameData", "glimSpinGameData", 12, 18, 18};
    // The columns, in table order.
    static constexpr auto Columns() {
        // clang-format off
        return std::tuple{
            TableColumn("id", &GlimSpinGameData::id),
            TableColumn("type", &GlimSpinGameData::type),
            TableColumn("count", &GlimSpinGameData::count),
            TableColumn("chance", &GlimSpinGameData::chance),
        };
        // clang-format on
    }

    std::string id;      // cell id
    int32_t type = 0;    // prize kind: 0 tokens, 1 dollars, 2 switch to the gold wheel, 3 raffle tickets
    float count = 0;     // prize amount (tokens, dollars or tickets)
    int32_t chance = 0;  // weight: the cell enters the drawing list this many times
};

// The table of GlimSpinGameData, built from its section of the table file.
class GlimSpinGameDataManager : public RecordManager<GlimSpinGameData> {};

extern template class RecordManager<GlimSpinGameData>;
