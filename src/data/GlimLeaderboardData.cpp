/*
 * Writes the leaderboard standing to the storage snapshot and reads it back, with GameData's list
 * as the shared state.
 */
#include "data/GlimLeaderboardData.h"

#include "data/GameData.h"
#include "data/ProgressRecordImpl.h"
#include "data/RecordManagerImpl.h"

std::string GlimLeaderboardDataManager::SerializeObject() {
    return SerializeList(TorviGame::GameData::Instance()->glimLeaderboardDataList);
}

void GlimLeaderboardDataManager::DeserializeObject(std::string_view json) {
    DeserializeList(json, TorviGame::GameData::Instance()->glimLeaderboardDataList);
}

// These definitions match the header's extern declarations; a template added there needs a line
// here too.
template class ProgressRecord<GlimLeaderboardData>;
template class RecordManager<GlimLeaderboardData>;
template class ProgressRecordManager<GlimLeaderboardData>;
