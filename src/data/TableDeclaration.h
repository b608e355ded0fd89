#pragma once
// TableDeclaration: how a record class declares its table, once, in its own header. The game's
// loader, record files and snapshot (RecordSchema) and the table compiler (torvi-tables) all read
// this one declaration:
//
//     static constexpr TableInfo kTable{"BallData", "ballData", 0, 48, 0};
//     static constexpr auto Columns() {
//         return std::tuple{TableColumn("id", &BallData::id),
//                           ProgressColumn("unlock", &BallData::unlock, &BallData::SetUnlock), ...};
//     }
//
// Columns are listed in table order; cell 0 is the id. A progress column names the setter that
// saves it. Every member of a record has an initializer: the loader default-initializes a record
// (no zeroing first) before its row is read into it. This header stays light (no JSON) so that tools can include record headers.
#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>

#include "engine/tables/TableCells.h"

struct TableInfo {
    std::string_view recordClass;  // "BallData": names record files and the driver's tables
    std::string_view listName;     // "ballData": names the table's source file
    int section;                   // position in the table file, 0-based
    int minimumRows;               // fewer rows and the game cannot run on the table
    int maximumRows;               // 0 = no limit
};

template <class Record, class Value>
struct ColumnDeclaration {
    using RecordType = Record;
    using ValueType = Value;
    std::string_view field;
    Value Record::*member;
    void (Record::*setter)(Value);  // null for a column the player's progress never changes
};

template <class Record, class Value>
constexpr ColumnDeclaration<Record, Value> TableColumn(std::string_view field, Value Record::*member) {
    return {field, member, nullptr};
}

template <class Record, class Value>
constexpr ColumnDeclaration<Record, Value> ProgressColumn(std::string_view field, Value Record::*member,
                                                          void (Record::*setter)(Value)) {
    return {field, member, setter};
}

// A column as a tool sees it: name, cell type, whether it is progress.
struct ColumnLayout {
    std::string_view field;
    Engine::TableCells::CellType type;
    bool progress;
};

// The columns of Record without its member pointers, worked out while compiling (so a tool that
// only reads the layout never needs the record's code).
template <class Record>
consteval auto ColumnLayoutOf() {
    return std::apply(
        [](auto... column) {
            return std::array<ColumnLayout, sizeof...(column)>{ColumnLayout{
                column.field, Engine::TableCells::CellTypeOf<typename decltype(column)::ValueType>(),
                column.setter != nullptr}...};
        },
        Record::Columns());
}

// A list of record types, as the table file orders its sections.
template <class... Records>
struct RecordList {
    static constexpr size_t size = sizeof...(Records);
    // Calls visit(Record*) with a null pointer of each type, in order.
    template <class Visit>
    static void ForEach(Visit&& visit) {
        (visit(static_cast<Records*>(nullptr)), ...);
    }
    // Whether section i of the list declares section number i.
    static constexpr bool InSectionOrder() {
        int expected = 0;
        return ((Records::kTable.section == expected++) && ...);
    }
};
