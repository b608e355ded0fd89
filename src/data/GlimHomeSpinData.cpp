/*
 * Connects the home-spin cards to the storage snapshot: both directions go through the same
 * GameData list.
 */
#include "data/GlimHomeSpinData.h"

#include "data/GameData.h"
#include "data/ProgressRecordImpl.h"
#include "data/RecordManagerImpl.h"

std::string GlimHomeSpinDataManager::SerializeObject() {
    return SerializeList(TorviGame::GameData::Instance()->glimHomeSpinDataList);
}

void GlimHomeSpinDataManager::DeserializeObject(std::string_view json) {
    DeserializeList(json, TorviGame::GameData::Instance()->glimHomeSpinDataList);
}

// The header declares these three extern, so each needs its one definition here.
template class ProgressRecord<GlimHomeSpinData>;
template class RecordManager<GlimHomeSpinData>;
template class ProgressRecordManager<GlimHomeSpinData>;
