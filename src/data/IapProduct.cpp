/*
 * Gives the product table its one explicit RecordManager instantiation.
 */
#include "data/IapProduct.h"

#include "data/RecordManagerImpl.h"

template class RecordManager<IapProduct>;
