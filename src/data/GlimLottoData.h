#pragma once
// GlimLottoData: one lotto prize tier (table section 8), listed on the lotto help view; row 0's token is also
// the prize of a single hit.
#include <cstdint>
#include <string>
#include <tuple>

#include "data/RecordManager.h"
#include "data/TableDeclaration.h"

class GlimLottoData {
public:
    static constexpr TableInfo kTable{"GlimLottoData", "glimLottoData", 8, 1, 0};
    // The columns, in table order.
    static constexpr auto Columns() {
        // clang-format off
        return std::tuple{
            TableColumn("id", &GlimLottoData::id),
            TableColumn("hitType", &GlimLottoData::hitType),
            TableColumn("token", &GlimLottoData::token),
            TableColumn("dollar", &GlimLottoData::dollar),
            TableColumn("chance", &GlimLottoData::chance),
        };
        // clang-format on
    }

    std::string id;       // tier id
    int32_t hitType = 0;  // 0 = token prize; any other value = dollar prize
    int32_t token = 0;    // token prize
    float dollar = 0;     // dollar prize
    float chance = 0;     // not read by the game
};

// The table of GlimLottoData, built from its section of the table file.
class GlimLottoDataManager : public RecordManager<GlimLottoData> {};

extern template class RecordManager<GlimLottoData>;
