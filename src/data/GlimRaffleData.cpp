/*
 * Saves and restores the raffles as a list, taking the records from GameData instead of keeping
 * its own.
 */
#include "data/GlimRaffleData.h"

#include "data/GameData.h"
#include "data/ProgressRecordImpl.h"
#include "data/RecordManagerImpl.h"

std::string GlimRaffleDataManager::SerializeObject() {
    return SerializeList(TorviGame::GameData::Instance()->glimRaffleDataList);
}

void GlimRaffleDataManager::DeserializeObject(std::string_view json) {
    DeserializeList(json, TorviGame::GameData::Instance()->glimRaffleDataList);
}

// One definition per extern declaration in the header; a second one elsewhere would break the
// one-definition rule.
template class ProgressRecord<GlimRaffleData>;
template class RecordManager<GlimRaffleData>;
template class ProgressRecordManager<GlimRaffleData>;
