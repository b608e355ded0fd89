/*
 * Describes a lotto ticket slot and passes the slot list in GameData to the shared snapshot
 * helpers. Only the id is a fixed column; the ticket's contents are progress, each with its
 * setter.
 */
#include "data/GlimLottoNumberData.h"

#include "data/ProgressRecordImpl.h"
#include "data/RecordManagerImpl.h"
#include "data/GameData.h"

const RecordSchema<GlimLottoNumberData>& GlimLottoNumberData::Schema() {
    static const RecordSchema<GlimLottoNumberData> schema = [] {
        RecordSchema<GlimLottoNumberData> columns("GlimLottoNumberData");
        columns.Column("id", &GlimLottoNumberData::id);
        // This progress value is a whole vector, unlike the two integers below; SetNumbers takes
        // its own copy and moves it on, so the caller's vector stays independent.
        columns.Progress("numbers", &GlimLottoNumberData::numbers, &GlimLottoNumberData::SetNumbers);
        columns.Progress("timestamp", &GlimLottoNumberData::timestamp, &GlimLottoNumberData::SetTimestamp);
        columns.Progress("count", &GlimLottoNumberData::count, &GlimLottoNumberData::SetCount);
        return columns;
    }();
    return schema;
}

std::string GlimLottoNumberDataManager::SerializeObject() {
    return SerializeList(TorviGame::GameData::Instance()->glimLottoNumberDataList);
}

void GlimLottoNumberDataManager::DeserializeObject(std::string_view json) {
    DeserializeList(json, TorviGame::GameData::Instance()->glimLottoNumberDataList);
}

template class ProgressRecord<GlimLottoNumberData>;
template class RecordManager<GlimLottoNumberData>;
template class ProgressRecordManager<GlimLottoNumberData>;
