/*
 * Lists the lotto tier columns, all of them plain, so the tiers have no saved progress. The static
 * schema is filled by a lambda that runs once.
 */
#include "data/GlimLottoData.h"

#include "data/RecordManagerImpl.h"

const RecordSchema<GlimLottoData>& GlimLottoData::Schema() {
    static const RecordSchema<GlimLottoData> schema = [] {
        RecordSchema<GlimLottoData> columns("GlimLottoData");
        columns.Column("id", &GlimLottoData::id);
        columns.Column("hitType", &GlimLottoData::hitType);
        columns.Column("token", &GlimLottoData::token);
        columns.Column("dollar", &GlimLottoData::dollar);
        columns.Column("chance", &GlimLottoData::chance);
        return columns;
    }();
    return schema;
}

template class RecordManager<GlimLottoData>;
