/*
 * Describes the columns of the level table, tying each column name to a StageData member, and
 * compiles the table's manager code once.
 */
#include "data/StageData.h"

#include "data/RecordManagerImpl.h"

const RecordSchema<StageData>& StageData::Schema() {
    static const RecordSchema<StageData> schema = [] {
        RecordSchema<StageData> columns("StageData");
        columns.Column("id", &StageData::id);
        columns.Column("dollarReward", &StageData::dollarReward);
        columns.Column("coinReward", &StageData::coinReward);
        columns.Column("sectionNumber", &StageData::sectionNumber);
        columns.Column("pieceRange", &StageData::pieceRange);
        columns.Column("blackNumber", &StageData::blackNumber);
        columns.Column("speedRange", &StageData::speedRange);
        columns.Column("singleTime", &StageData::singleTime);
        return columns;
    }();
    return schema;
}

// Matches the extern template in the header; it needs the member definitions included from
// RecordManagerImpl.h.
template class RecordManager<StageData>;
