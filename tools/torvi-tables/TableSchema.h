#pragma once
// TableSchema: the table file's sections as the compiler sees them — their order, the source file
// each comes from, the record class it fills, and the name and cell type of every column in order.
// Nothing here is written by hand: it is read from the record classes' own declarations
// (data/TableRecords.h), the same ones the game loads with.
#include <string>
#include <string_view>
#include <vector>

#include "engine/tables/TableCells.h"

namespace TorviTables {

// The cell types of a table row. Arrays are JSON arrays such as [3,5,8] or [].
using CellType = Engine::TableCells::CellType;
using Engine::TableCells::CellTypeName;

struct Column {
    std::string_view name;  // field name of the record, e.g. "unlockTarget"
    CellType type;
};

struct TableSchema {
    int section;                   // position in the table file, 0-based
    std::string_view name;         // list name without "List", e.g. "ballData"
    std::string_view recordClass;  // e.g. "BallData"
    std::vector<Column> columns;   // cell 0 is always the id
    int minimumRows;               // fewer rows and the game cannot run on the table
    int maximumRows;               // 0 = no limit
};

// Every section, in file order (section i at index i).
const std::vector<TableSchema>& Schemas();

// The schema of the section with this name, or nullptr.
const TableSchema* FindSchema(std::string_view name);

// Source file of a section inside the sources folder: two-digit section number, "_", name, ".tsv"
// ("00_ballData.tsv"), so a folder listing shows the file order.
std::string SourceFileName(const TableSchema& schema);

// The column names joined by ", ", for messages. A source file's header row holds the same names
// joined by tabs.
std::string ColumnList(const TableSchema& schema);

// Position of a column in the row, or -1.
int ColumnIndex(const TableSchema& schema, std::string_view column);

}  // namespace TorviTables
