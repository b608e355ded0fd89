/*
 * Provides the single RecordManager instantiation for the daily rewards that the header declares
 * extern.
 */
#include "data/GlimDailyRewardData.h"

#include "data/RecordManagerImpl.h"

template class RecordManager<GlimDailyRewardData>;
