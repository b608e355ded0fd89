/*
 * Describes a raffle and hands the raffle list in GameData to the snapshot helpers. The schema is
 * a function-local static, so the returned reference stays valid until the program shuts down.
 */
#include "data/GlimRaffleData.h"

#include "data/ProgressRecordImpl.h"
#include "data/RecordManagerImpl.h"
#include "data/GameData.h"

const RecordSchema<GlimRaffleData>& GlimRaffleData::Schema() {
    static const RecordSchema<GlimRaffleData> schema = [] {
        RecordSchema<GlimRaffleData> columns("GlimRaffleData");
        columns.Column("id", &GlimRaffleData::id);
        columns.Column("name", &GlimRaffleData::name);
        columns.Column("value", &GlimRaffleData::value);
        columns.Column("price", &GlimRaffleData::price);
        columns.Column("timerName", &GlimRaffleData::timerName);
        // The only progress column: the player's ticket count changes through SetCount, while the
        // prize, price and timer name are registered without a setter.
        columns.Progress("count", &GlimRaffleData::count, &GlimRaffleData::SetCount);
        return columns;
    }();
    return schema;
}

std::string GlimRaffleDataManager::SerializeObject() {
    return SerializeList(TorviGame::GameData::Instance()->glimRaffleDataList);
}

void GlimRaffleDataManager::DeserializeObject(std::string_view json) {
    DeserializeList(json, TorviGame::GameData::Instance()->glimRaffleDataList);
}

template class ProgressRecord<GlimRaffleData>;
template class RecordManager<GlimRaffleData>;
template class ProgressRecordManager<GlimRaffleData>;
