#pragma once
// GlobalConstData: the game's global constants (table section 2); the game reads row 0 only.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "data/RecordManager.h"
#include "data/TableDeclaration.h"

class GlobalConstData {
public:
    static constexpr TableInfo kTable{"GlobalConstData", "globalConstData", 2, 1, 0};
    // The columns, in table order.
    static constexpr auto Columns() {
        // clang-format off
        return std::tuple{
            TableColumn("id", &GlobalConstData::id),
            TableColumn("amazonCardCoin", &GlobalConstData::amazonCardCoin),
            TableColumn("cashOutCount", &GlobalConstData::cashOutCount),
            TableColumn("lotteryHash", &GlobalConstData::lotteryHash),
            TableColumn("lotteryPath", &GlobalConstData::lotteryPath),
            TableColumn("shortSectionProbability", &GlobalConstData::shortSectionProbability),
            TableColumn("shortPieceRange", &GlobalConstData::shortPieceRange),
        };
        // clang-format on
    }

    std::string id;                       // row id
    std::vector<int32_t> amazonCardCoin;  // coin prices of the gift-card options, cheapest first
    int32_t cashOutCount = 0;             // dollars needed for a cash-out
    std::string lotteryHash;              // content hash (32 hex digits) of the hub bundle, its cache version
    std::string lotteryPath;  // download address of the hub bundle, or "null" for the one in the app package
    float shortSectionProbability = 0;     // chance, 0 to 1, that a section after a normal one is short
    std::vector<int32_t> shortPieceRange;  // [low, high]: platforms of a short section, low up to high - 1
};

// The table of GlobalConstData, built from its section of the table file.
class GlobalConstDataManager : public RecordManager<GlobalConstData> {};

extern template class RecordManager<GlobalConstData>;
