#pragma once
// SourceTable: one tab-separated source file of a table, read and checked row by row. The file
// starts with a header row naming the columns (it must match the schema, so a column moved by
// mistake is caught); every later non-blank line is one record. Rows are trimmed of surrounding
// white space exactly as the game's loader trims them, and then must hold one cell per column, each
// of its column's type.
#include <string>
#include <string_view>
#include <vector>

#include "Problems.h"
#include "TableSchema.h"

namespace TorviTables {

struct SourceRow {
    int line = 0;                    // 1-based line in the source file
    std::string text;                // the trimmed row, as it goes into the table file
    std::vector<std::string> cells;  // text split at tabs
};

struct SourceTable {
    const TableSchema* schema = nullptr;
    std::string file;  // file name, as problems name it
    std::vector<SourceRow> rows;

    // The cell of a row by column name; the column must exist in the schema.
    const std::string& Cell(const SourceRow& row, std::string_view column) const;
};

// Parses the text of one source file. Every fault found is added to `problems`; rows with a wrong
// cell count are left out of the result, so later checks only see complete rows.
SourceTable ParseSourceTable(const TableSchema& schema, std::string_view file, std::string_view text,
                             Problems& problems);

}  // namespace TorviTables
