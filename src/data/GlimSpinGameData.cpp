/*
 * Binds the wheel cell columns to their members in a schema built once. The member pointers carry
 * the types, so count is registered as a float and chance as an integer.
 */
#include "data/GlimSpinGameData.h"

#include "data/RecordManagerImpl.h"

const RecordSchema<GlimSpinGameData>& GlimSpinGameData::Schema() {
    static const RecordSchema<GlimSpinGameData> schema = [] {
        RecordSchema<GlimSpinGameData> columns("GlimSpinGameData");
        columns.Column("id", &GlimSpinGameData::id);
        columns.Column("type", &GlimSpinGameData::type);
        columns.Column("count", &GlimSpinGameData::count);
        columns.Column("chance", &GlimSpinGameData::chance);
        return columns;
    }();
    return schema;
}

template class RecordManager<GlimSpinGameData>;
