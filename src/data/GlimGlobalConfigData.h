#pragma once
// GlimGlobalConfigData: the hub's settings (table section 5); the hub reads row 0 only.
#include <cstdint>
#include <string>
#include <tuple>

#include "data/RecordManager.h"
#include "data/TableDeclaration.h"

class GlimGlobalConfigData {
public:
    static constexpr TableInfo kTable{"GlimGlobalConfigData", "glimGlobalConfigData", 5, 1, 0};
    // The columns, in table order.
    static constexpr auto Columns() {
        // clang-format off
        return std::tuple{
            TableColumn("id", &GlimGlobalConfigData::id),
            TableColumn("adsRewardCoin", &GlimGlobalConfigData::adsRewardCoin),
            TableColumn("adsRewardDollar", &GlimGlobalConfigData::adsRewardDollar),
            TableColumn("coinForOneDollar", &GlimGlobalConfigData::coinForOneDollar),
            TableColumn("adsForCashOut", &GlimGlobalConfigData::adsForCashOut),
            TableColumn("freeSpinGameCount", &GlimGlobalConfigData::freeSpinGameCount),
            TableColumn("adsSpinGameCount", &GlimGlobalConfigData::adsSpinGameCount),
        };
        // clang-format on
    }

    std::string id;                 // row id
    int32_t adsRewardCoin = 0;      // centre of the free-token popup's token reward
    float adsRewardDollar = 0;      // not read by the game
    int32_t coinForOneDollar = 0;   // tokens per dollar when gift-card prices are shown in dollars
    int32_t adsForCashOut = 0;      // not read by the game
    int32_t freeSpinGameCount = 0;  // free spins of the spin-game wheel per refresh period
    int32_t adsSpinGameCount = 0;   // spins for watching an ad per refresh period
};

// The table of GlimGlobalConfigData, built from its section of the table file.
class GlimGlobalConfigDataManager : public RecordManager<GlimGlobalConfigData> {};

extern template class RecordManager<GlimGlobalConfigData>;
