#pragma once
// ReleaseData: the payout budget at one number of rewarded ads watched (table section 14): how many coins and
// dollars may have been given so far. The id is the row's ads count as decimal text.
#include <cstdint>
#include <string>
#include <tuple>

#include "data/RecordManager.h"
#include "data/TableDeclaration.h"

class ReleaseData {
public:
    // The level logic looks rows up by ads count up to 499.
    static constexpr TableInfo kTable{"ReleaseData", "releaseData", 14, 500, 0};
    // The columns, in table order.
    static constexpr auto Columns() {
        // clang-format off
        return std::tuple{
            TableColumn("id", &ReleaseData::id),
            TableColumn("adsCount", &ReleaseData::adsCount),
            TableColumn("coinReleaseSum", &ReleaseData::coinReleaseSum),
            TableColumn("dollarReleaseSum", &ReleaseData::dollarReleaseSum),
        };
        // clang-format on
    }

    std::string id;              // the row's ads count as decimal text
    int32_t adsCount = 0;        // the ads count of the row
    int32_t coinReleaseSum = 0;  // total coins that may have been released at this ads count
    float dollarReleaseSum = 0;  // total dollars that may have been released at this ads count
};

// The table of ReleaseData, built from its section of the table file.
class ReleaseDataManager : public RecordManager<ReleaseData> {};

extern template class RecordManager<ReleaseData>;
