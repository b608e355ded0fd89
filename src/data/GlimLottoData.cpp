/*
 * Holds the lotto tiers' RecordManager code, which the header's extern declaration keeps out of
 * its includers.
 */
#include "data/GlimLottoData.h"

#include "data/RecordManagerImpl.h"

template class RecordManager<GlimLottoData>;
