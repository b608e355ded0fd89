#include "data/ReleaseData.h"

#include "data/RecordManagerImpl.h"

template class RecordManager<ReleaseData>;
