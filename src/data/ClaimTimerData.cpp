/*
 * Generates the claim timer table's code, which the header declares extern.
 */
#include "data/ClaimTimerData.h"

#include "data/RecordManagerImpl.h"

template class RecordManager<ClaimTimerData>;
