#pragma once
// StageData: one level of the stack-ball game (table section 15). Row i of the list is level i (0-based):
// rows are addressed by position, the id is not used for lookups.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "data/RecordManager.h"
#include "data/TableDeclaration.h"

class StageData {
public:
    // Row i is level i; players must not run out of levels.
    static constexpr TableInfo kTable{"StageData", "stageData", 15, 1000, 0};
    // The columns, in table order.
    static constexpr auto Columns() {
        // clang-format off
        return std::tuple{
            TableColumn("id", &StageData::id),
            TableColumn("dollarReward", &StageData::dollarReward),
            TableColumn("coinReward", &StageData::coinReward),
            TableColumn("sectionNumber", &StageData::sectionNumber),
            TableColumn("pieceRange", &StageData::pieceRange),
            TableColumn("blackNumber", &StageData::blackNumber),
            TableColumn("speedRange", &StageData::speedRange),
            TableColumn("singleTime", &StageData::singleTime),
        };
        // clang-format on
    }

    std::string id;                    // row id
    float dollarReward = 0;            // dollars paid when this is the dollar level; 0 or less: none
    float coinReward = 0;              // coins paid for completing the level
    int32_t sectionNumber = 0;         // sections (stacks of platforms) in the tower
    std::vector<int32_t> pieceRange;   // [low, high]: platforms per section, low up to high - 1
    std::vector<int32_t> blackNumber;  // [low, high]: deadly parts per section, low up to high - 1
    std::vector<int32_t> speedRange;   // [min, max]: rotation speed of the centre pillar
    std::vector<float> singleTime;     // [min, max]: duration of one rotation phase of the pillar, seconds
};

// The table of StageData, built from its section of the table file.
class StageDataManager : public RecordManager<StageData> {};

extern template class RecordManager<StageData>;
