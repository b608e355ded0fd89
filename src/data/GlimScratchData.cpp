/*
 * Moves the scratch cards between GameData's list and the JSON text of the storage snapshot.
 */
#include "data/GlimScratchData.h"

#include "data/GameData.h"
#include "data/ProgressRecordImpl.h"
#include "data/RecordManagerImpl.h"

std::string GlimScratchDataManager::SerializeObject() {
    return SerializeList(TorviGame::GameData::Instance()->glimScratchDataList);
}

void GlimScratchDataManager::DeserializeObject(std::string_view json) {
    DeserializeList(json, TorviGame::GameData::Instance()->glimScratchDataList);
}

// Explicit instantiation compiles the templates' members here, so a column or setter mismatch can
// surface at these lines.
template class ProgressRecord<GlimScratchData>;
template class RecordManager<GlimScratchData>;
template class ProgressRecordManager<GlimScratchData>;
