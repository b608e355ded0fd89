/*
 * Describes the leaderboard row, in which every column but the id is progress, and ties the list
 * in GameData to its snapshot text. The static serialize functions keep no state of their own.
 */
#include "data/GlimLeaderboardData.h"

#include "data/ProgressRecordImpl.h"
#include "data/RecordManagerImpl.h"
#include "data/GameData.h"

const RecordSchema<GlimLeaderboardData>& GlimLeaderboardData::Schema() {
    static const RecordSchema<GlimLeaderboardData> schema = [] {
        RecordSchema<GlimLeaderboardData> columns("GlimLeaderboardData");
        columns.Column("id", &GlimLeaderboardData::id);
        // The progress fields are private; their addresses can be taken here because Schema is a
        // member of the class.
        columns.Progress("coin", &GlimLeaderboardData::coin, &GlimLeaderboardData::SetCoin);
        columns.Progress("currentRanking", &GlimLeaderboardData::currentRanking,
                         &GlimLeaderboardData::SetCurrentRanking);
        columns.Progress("lastRanking", &GlimLeaderboardData::lastRanking,
                         &GlimLeaderboardData::SetLastRanking);
        return columns;
    }();
    return schema;
}

std::string GlimLeaderboardDataManager::SerializeObject() {
    return SerializeList(TorviGame::GameData::Instance()->glimLeaderboardDataList);
}

void GlimLeaderboardDataManager::DeserializeObject(std::string_view json) {
    DeserializeList(json, TorviGame::GameData::Instance()->glimLeaderboardDataList);
}

// These three lines pair with the three extern template declarations in the header; keep both sets
// in step.
template class ProgressRecord<GlimLeaderboardData>;
template class RecordManager<GlimLeaderboardData>;
template class ProgressRecordManager<GlimLeaderboardData>;
