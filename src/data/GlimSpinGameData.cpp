/*
 * Compiles the RecordManager of the wheel cells once for the whole program.
 */
#include "data/GlimSpinGameData.h"

#include "data/RecordManagerImpl.h"

template class RecordManager<GlimSpinGameData>;
