#include "TableSchema.h"

#include <cstdio>

#include "data/TableRecords.h"

namespace TorviTables {
namespace {

template <class Record>
TableSchema SchemaOf() {
    // Worked out while compiling: the tool needs the names and types, never the record's code.
    static constexpr auto layout = ColumnLayoutOf<Record>();
    TableSchema schema{Record::kTable.section,     Record::kTable.listName,   Record::kTable.recordClass, {},
                       Record::kTable.minimumRows, Record::kTable.maximumRows};
    for (const ColumnLayout& column : layout) schema.columns.push_back({column.field, column.type});
    return schema;
}

std::vector<TableSchema> Build() {
    std::vector<TableSchema> schemas;
    TableRecords::ForEach([&schemas]<class Record>(Record*) { schemas.push_back(SchemaOf<Record>()); });
    return schemas;
}

}  // namespace

// Returns a reference to the shared list, so pointers and references to its entries stay valid
// until static destruction.
const std::vector<TableSchema>& Schemas() {
    // The static local is initialised on the first call, which also makes it usable from other
    // static initialisers whatever their order.
    static const std::vector<TableSchema> schemas = Build();
    return schemas;
}

// Compares names exactly, including case: "ballData" finds section 0, while "BallData", its record
// class, finds nothing. The caller must not delete the result.
const TableSchema* FindSchema(std::string_view name) {
    // Iterating by reference matters, since the address returned must be that of the stored entry
    // and not of a loop copy.
    for (const TableSchema& schema : Schemas())
        if (schema.name == name) return &schema;
    return nullptr;
}

// Section 4 gives "04_" plus its name and extension, "04_glimDailyRewardData.tsv".
std::string SourceFileName(const TableSchema& schema) {
    // Two digits, the underscore and the terminating null take four bytes for sections 0 to 15;
    // snprintf would cut off anything longer than the buffer.
    char number[8];
    std::snprintf(number, sizeof number, "%02d_", schema.section);
    return number + std::string(schema.name) + ".tsv";
}

// For claimTimerData the result is "id, timerName, period, startAvailable"; a schema without
// columns gives an empty string.
std::string ColumnList(const TableSchema& schema) {
    std::string list;
    for (const Column& column : schema.columns) {
        // The separator goes in front of every name but the first, so none trails at the end.
        if (!list.empty()) list += ", ";
        list += column.name;
    }
    return list;
}

// In claimTimerData "period" gives 2. Test for -1 before indexing, because converted to size_t it
// becomes a huge position.
int ColumnIndex(const TableSchema& schema, std::string_view column) {
    for (size_t i = 0; i < schema.columns.size(); ++i)
        if (schema.columns[i].name == column) return int(i);
    return -1;
}

}  // namespace TorviTables
