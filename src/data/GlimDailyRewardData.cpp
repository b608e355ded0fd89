/*
 * Builds the column list of the daily reward table on the first Schema call and compiles the
 * record manager that the header only declares as extern.
 */
#include "data/GlimDailyRewardData.h"

#include "data/RecordManagerImpl.h"

const RecordSchema<GlimDailyRewardData>& GlimDailyRewardData::Schema() {
    static const RecordSchema<GlimDailyRewardData> schema = [] {
        RecordSchema<GlimDailyRewardData> columns("GlimDailyRewardData");
        columns.Column("id", &GlimDailyRewardData::id);
        columns.Column("type", &GlimDailyRewardData::type);
        columns.Column("reward", &GlimDailyRewardData::reward);
        return columns;
    }();
    return schema;
}

template class RecordManager<GlimDailyRewardData>;
