#include "data/StageData.h"

#include "data/RecordManagerImpl.h"

// Matches the extern template in the header; it needs the member definitions included from
// RecordManagerImpl.h.
template class RecordManager<StageData>;
