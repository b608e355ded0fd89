/*
 * Instantiates the settings table's RecordManager once, for every file that includes the header.
 */
#include "data/GlimGlobalConfigData.h"

#include "data/RecordManagerImpl.h"

template class RecordManager<GlimGlobalConfigData>;
