#pragma once
// TableRules: what the game relies on beyond cell types — enough rows, ids that double as
// positions, values inside the ranges the game's draws and lookups can handle, and the names one
// table uses to refer to rows of another. Each broken rule is a Problem naming file, line, column.
#include <vector>

#include "Problems.h"
#include "SourceTable.h"

namespace TorviTables {

// `tables` holds every section in file order (section i at index i), each already type-checked.
void CheckTableRules(const std::vector<SourceTable>& tables, Problems& problems);

}  // namespace TorviTables
