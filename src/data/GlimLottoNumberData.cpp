/*
 * Carries the lotto ticket slots into and out of the storage snapshot by way of GameData's list.
 */
#include "data/GlimLottoNumberData.h"

#include "data/GameData.h"
#include "data/ProgressRecordImpl.h"
#include "data/RecordManagerImpl.h"

std::string GlimLottoNumberDataManager::SerializeObject() {
    return SerializeList(TorviGame::GameData::Instance()->glimLottoNumberDataList);
}

void GlimLottoNumberDataManager::DeserializeObject(std::string_view json) {
    DeserializeList(json, TorviGame::GameData::Instance()->glimLottoNumberDataList);
}

// ProgressRecordImpl.h and RecordManagerImpl.h are included for these definitions; other users
// need only the header.
template class ProgressRecord<GlimLottoNumberData>;
template class RecordManager<GlimLottoNumberData>;
template class ProgressRecordManager<GlimLottoNumberData>;
