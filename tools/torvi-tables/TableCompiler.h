#pragma once
// TableCompiler: turns the folder of table sources into the plain table text. Every section's file
// (TableSchema) must be there and nothing else ending in ".tsv"; each is parsed and checked, the
// table rules are applied, and the sections' rows are joined: rows by line feeds, sections by tab,
// back-quote, tab, with header rows and blank lines left out.
#include <string>
#include <vector>

#include "Problems.h"
#include "engine/io/Result.h"

namespace TorviTables {

struct CompiledTables {
    std::string plainText;          // the table text, before encryption
    std::vector<size_t> rowCounts;  // rows per section, in file order
};

// The compiled tables when the sources hold no problem; otherwise fails (saying how many) with every
// problem found in `problems`.
Engine::Result<CompiledTables> CompileSources(const std::string& sourcesDir, Problems& problems);

}  // namespace TorviTables
