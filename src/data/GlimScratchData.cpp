/*
 * Maps the scratch-card table to its record and connects the dealt cards' list in GameData to the
 * snapshot. Prize amounts, chances and expiry are plain columns, while the unlock and available
 * flags are progress columns with setters. Both snapshot functions go through the same GameData
 * list, so they cover the same cards.
 */
#include "data/GlimScratchData.h"

#include "data/ProgressRecordImpl.h"
#include "data/RecordManagerImpl.h"
#include "data/GameData.h"

const RecordSchema<GlimScratchData>& GlimScratchData::Schema() {
    static const RecordSchema<GlimScratchData> schema = [] {
        RecordSchema<GlimScratchData> columns("GlimScratchData");
        columns.Column("id", &GlimScratchData::id);
        columns.Column("targetId", &GlimScratchData::targetId);
        columns.Column("hitType", &GlimScratchData::hitType);
        columns.Column("token", &GlimScratchData::token);
        columns.Column("dollar", &GlimScratchData::dollar);
        columns.Column("otherToken", &GlimScratchData::otherToken);
        columns.Column("otherDollar", &GlimScratchData::otherDollar);
        columns.Column("hitTargetChance", &GlimScratchData::hitTargetChance);
        columns.Column("hitOtherChance", &GlimScratchData::hitOtherChance);
        columns.Column("raffleChance", &GlimScratchData::raffleChance);
        columns.Column("expireTime", &GlimScratchData::expireTime);
        // The two flags are separate progress values, so a card can be in the current set and
        // still be locked.
        columns.Progress("unlock", &GlimScratchData::unlock, &GlimScratchData::SetUnlock);
        columns.Progress("available", &GlimScratchData::available, &GlimScratchData::SetAvailable);
        // Comes last to match the table, after the progress columns; a new column belongs at its
        // table position, wherever the class declares the member.
        columns.Column("imageId", &GlimScratchData::imageId);
        return columns;
    }();
    return schema;
}

std::string GlimScratchDataManager::SerializeObject() {
    return SerializeList(TorviGame::GameData::Instance()->glimScratchDataList);
}

void GlimScratchDataManager::DeserializeObject(std::string_view json) {
    DeserializeList(json, TorviGame::GameData::Instance()->glimScratchDataList);
}

template class ProgressRecord<GlimScratchData>;
template class RecordManager<GlimScratchData>;
template class ProgressRecordManager<GlimScratchData>;
