/*
 * Describes the columns of BallData and connects its manager to the ball list of the current
 * GameData store, for writing and restoring snapshots.
 */
#include "data/BallData.h"

#include "data/ProgressRecordImpl.h"
#include "data/RecordManagerImpl.h"
#include "data/GameData.h"

const RecordSchema<BallData>& BallData::Schema() {
    // Built once, on the first call. A Progress column names a setter besides the field, so a
    // changed value can go through SetProgress and be saved.
    static const RecordSchema<BallData> schema = [] {
        RecordSchema<BallData> columns("BallData");
        columns.Column("id", &BallData::id);
        columns.Column("name", &BallData::name);
        columns.Progress("unlock", &BallData::unlock, &BallData::SetUnlock);
        columns.Column("unlockTarget", &BallData::unlockTarget);
        columns.Column("unlockType", &BallData::unlockType);
        columns.Column("ballPrice", &BallData::ballPrice);
        columns.Progress("lookCount", &BallData::lookCount, &BallData::SetLookCount);
        columns.Column("stampColor", &BallData::stampColor);
        return columns;
    }();
    return schema;
}

std::string BallDataManager::SerializeObject() {
    return SerializeList(TorviGame::GameData::Instance()->ballDataList);
}

void BallDataManager::DeserializeObject(std::string_view json) {
    DeserializeList(json, TorviGame::GameData::Instance()->ballDataList);
}

// The header declares these instantiations extern, so other files rely on the code generated here;
// without them the program would not link.
template class ProgressRecord<BallData>;
template class RecordManager<BallData>;
template class ProgressRecordManager<BallData>;
