#pragma once
// GlimGlobalConfigData: the hub's settings (table section 5); the hub reads row 0 only.
#include <cstdint>
#include <string>

#include "data/RecordManager.h"

template <class Record>
class RecordSchema;

class GlimGlobalConfigData {
public:
    // The columns, in table order.
    static const RecordSchema<GlimGlobalConfigData>& Schema();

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
