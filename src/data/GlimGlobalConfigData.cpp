/*
 * Binds the columns of the settings table to the record's members, in a list built on first use
 * and shared by later calls.
 */
#include "data/GlimGlobalConfigData.h"

#include "data/RecordManagerImpl.h"

const RecordSchema<GlimGlobalConfigData>& GlimGlobalConfigData::Schema() {
    static const RecordSchema<GlimGlobalConfigData> schema = [] {
        RecordSchema<GlimGlobalConfigData> columns("GlimGlobalConfigData");
        columns.Column("id", &GlimGlobalConfigData::id);
        columns.Column("adsRewardCoin", &GlimGlobalConfigData::adsRewardCoin);
        columns.Column("adsRewardDollar", &GlimGlobalConfigData::adsRewardDollar);
        columns.Column("coinForOneDollar", &GlimGlobalConfigData::coinForOneDollar);
        columns.Column("adsForCashOut", &GlimGlobalConfigData::adsForCashOut);
        columns.Column("freeSpinGameCount", &GlimGlobalConfigData::freeSpinGameCount);
        columns.Column("adsSpinGameCount", &GlimGlobalConfigData::adsSpinGameCount);
        return columns;
    }();
    return schema;
}

// The header's extern template stops including files from instantiating this manager themselves,
// so its code has to come from here; without this line they can fail to link.
template class RecordManager<GlimGlobalConfigData>;
