// One table source file of torvi-tables: parsed against the section its header row names (the
// first section when it names none), then the table rules run over it and the shipped sources.
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/io/Files.h"
#include "torvi-tables/SourceTable.h"
#include "torvi-tables/TableRules.h"
#include "torvi-tables/TableSchema.h"

using namespace TorviTables;

namespace {
// Filled once in the set-up, one table per schema in the order of Schemas(). A schema's section
// must equal its place here, as each run replaces the entry at that index.
std::vector<SourceTable> shipped;

// The header matches only when it equals a schema's column names joined by tabs, in order and
// complete. The carriage return of a CRLF line end is dropped first; a text without a line break
// counts as all header.
const TableSchema& SchemaOfHeader(std::string_view text) {
    std::string_view header = text.substr(0, text.find('\n'));
    if (!header.empty() && header.back() == '\r') header.remove_suffix(1);
    for (const TableSchema& schema : Schemas()) {
        std::string names;
        for (const Column& column : schema.columns)
            names += (names.empty() ? "" : "\t") + std::string(column.name);
        if (header == names) return schema;
    }
    return Schemas().front();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    for (const TableSchema& schema : Schemas()) {
        std::string file = SourceFileName(schema), text;
        (void)Engine::Files::ReadText(TORVI_SOURCE_DIR "/assets/tables/" + file, text);
        // What the shipped sources report is dropped, so a run's own list starts empty.
        Problems ignored;
        shipped.push_back(ParseSourceTable(schema, file, text, ignored));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = Fuzz::Text(data, size);
    const TableSchema& schema = SchemaOfHeader(text);
    Problems problems;
    // Each run changes a copy, so one input's table never reaches the next run.
    std::vector<SourceTable> tables = shipped;
    tables[schema.section] = ParseSourceTable(schema, SourceFileName(schema), text, problems);
    if (problems.Empty()) CheckTableRules(tables, problems);
    for (const Problem& problem : problems.All()) (void)problem.ToString();
    return 0;
}
