/*
 * Connects the skin table's snapshot calls to the current store's list.
 */
#include "data/BallData.h"

#include "data/GameData.h"
#include "data/ProgressRecordImpl.h"
#include "data/RecordManagerImpl.h"

std::string BallDataManager::SerializeObject() {
    return SerializeList(TorviGame::GameData::Instance()->ballDataList);
}

void BallDataManager::DeserializeObject(std::string_view json) {
    DeserializeList(json, TorviGame::GameData::Instance()->ballDataList);
}

// The header declares these extern; this is where their code is generated.
template class ProgressRecord<BallData>;
template class RecordManager<BallData>;
template class ProgressRecordManager<BallData>;
