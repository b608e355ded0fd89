/*
 * Binds the home-spin table's columns to the card's members and connects the card list held by
 * GameData to the text snapshot. Fixed values are plain columns; the two values that change during
 * play are progress columns, which also carry a setter. Writing and reading the snapshot use the
 * same GameData list.
 */
#include "data/GlimHomeSpinData.h"

#include "data/ProgressRecordImpl.h"
#include "data/RecordManagerImpl.h"
#include "data/GameData.h"

const RecordSchema<GlimHomeSpinData>& GlimHomeSpinData::Schema() {
    static const RecordSchema<GlimHomeSpinData> schema = [] {
        RecordSchema<GlimHomeSpinData> columns("GlimHomeSpinData");
        columns.Column("id", &GlimHomeSpinData::id);
        columns.Column("targetId", &GlimHomeSpinData::targetId);
        columns.Column("hitType", &GlimHomeSpinData::hitType);
        columns.Column("token", &GlimHomeSpinData::token);
        columns.Column("dollar", &GlimHomeSpinData::dollar);
        columns.Column("otherToken", &GlimHomeSpinData::otherToken);
        columns.Column("otherDollar", &GlimHomeSpinData::otherDollar);
        columns.Column("hitTargetChance", &GlimHomeSpinData::hitTargetChance);
        columns.Column("hitOtherChance", &GlimHomeSpinData::hitOtherChance);
        // The setter goes along with the member because progress values change through
        // SetProgress, which a direct write to the field would bypass.
        columns.Progress("freeSpin", &GlimHomeSpinData::freeSpin, &GlimHomeSpinData::SetFreeSpin);
        columns.Progress("choose", &GlimHomeSpinData::choose, &GlimHomeSpinData::SetChoose);
        // Follows the progress columns although the class declares imageId before them: the order
        // here is the table's, not the class's.
        columns.Column("imageId", &GlimHomeSpinData::imageId);
        return columns;
    }();
    return schema;
}

std::string GlimHomeSpinDataManager::SerializeObject() {
    return SerializeList(TorviGame::GameData::Instance()->glimHomeSpinDataList);
}

void GlimHomeSpinDataManager::DeserializeObject(std::string_view json) {
    DeserializeList(json, TorviGame::GameData::Instance()->glimHomeSpinDataList);
}

template class ProgressRecord<GlimHomeSpinData>;
template class RecordManager<GlimHomeSpinData>;
template class ProgressRecordManager<GlimHomeSpinData>;
