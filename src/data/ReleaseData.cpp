/*
 * Lists the four cells of a payout budget row and instantiates the table reader for them; all are
 * plain columns, so these records have no saving setters and no progress file.
 */
#include "data/ReleaseData.h"

#include "data/RecordManagerImpl.h"

const RecordSchema<ReleaseData>& ReleaseData::Schema() {
    static const RecordSchema<ReleaseData> schema = [] {
        RecordSchema<ReleaseData> columns("ReleaseData");
        columns.Column("id", &ReleaseData::id);
        columns.Column("adsCount", &ReleaseData::adsCount);
        columns.Column("coinReleaseSum", &ReleaseData::coinReleaseSum);
        columns.Column("dollarReleaseSum", &ReleaseData::dollarReleaseSum);
        return columns;
    }();
    return schema;
}

template class RecordManager<ReleaseData>;
