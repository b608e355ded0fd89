/*
 * Supplies the constants table's RecordManager definition promised by the header's extern
 * declaration.
 */
#include "data/GlobalConstData.h"

#include "data/RecordManagerImpl.h"

template class RecordManager<GlobalConstData>;
