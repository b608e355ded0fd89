/*
 * Lists the columns of ClaimTimerData in table order, built once on first use, and holds the one
 * instantiation of its record manager that the header declares extern.
 */
#include "data/ClaimTimerData.h"

#include "data/RecordManagerImpl.h"

const RecordSchema<ClaimTimerData>& ClaimTimerData::Schema() {
    static const RecordSchema<ClaimTimerData> schema = [] {
        RecordSchema<ClaimTimerData> columns("ClaimTimerData");
        columns.Column("id", &ClaimTimerData::id);
        columns.Column("timerName", &ClaimTimerData::timerName);
        columns.Column("period", &ClaimTimerData::period);
        columns.Column("startAvailable", &ClaimTimerData::startAvailable);
        return columns;
    }();
    return schema;
}

template class RecordManager<ClaimTimerData>;
