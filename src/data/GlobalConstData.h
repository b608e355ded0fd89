#pragma once
// GlobalConstData: the game's global constants (table section 2); the game reads row 0 only.
#include <cstdint>
#include <string>
#include <vector>

#include "data/RecordManager.h"

template <class Record>
class RecordSchema;

class GlobalConstData {
public:
    // The columns, in table order.
    static const RecordSchema<GlobalConstData>& Schema();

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
