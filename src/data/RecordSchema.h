#pragma once
// RecordSchema: the runtime form of a record's table declaration (TableDeclaration.h), used for
// every form a row takes: the cells of the table file, the record's progress file and its element
// of the storage snapshot. RecordSchema<Record>::Of() builds it once from Record::kTable and
// Record::Columns().
//
// Progress columns' key in the snapshot is the property name, the field name with a capital first
// letter ("lookCount" -> "LookCount"). Include this header from .cpp files only: it brings the full
// JSON library.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "data/RecordValues.h"
#include "data/TableDeclaration.h"
#include "engine/tables/TableCells.h"
#include "framework/JsonUtil.h"

namespace RecordId {
// The text of a record id, for file names and messages.
inline std::string Text(const std::string& id) {
    return id;
}
inline std::string Text(int32_t id) {
    return std::to_string(id);
}
}  // namespace RecordId

enum class ProgressKeys { FieldNames, PropertyNames };

template <class Record>
class RecordColumn {
public:
    RecordColumn(std::string_view field, bool progress) : field(field), progress(progress) {
        property = this->field;
        if (!property.empty() && property[0] >= 'a' && property[0] <= 'z')
            property[0] = char(property[0] - 32);
    }
    virtual ~RecordColumn() = default;

    const std::string& Field() const { return field; }
    const std::string& Property() const { return property; }
    bool IsProgress() const { return progress; }
    const std::string& Key(ProgressKeys keys) const {
        return keys == ProgressKeys::FieldNames ? field : property;
    }

    virtual Engine::Result<> ReadCell(Record& record, std::string_view cell) const = 0;
    virtual nlohmann::ordered_json ToJson(const Record& record) const = 0;
    // Sets the field from a JSON value (RecordValues rules); null gives 0 / empty.
    virtual Engine::Result<> ReadValue(Record& record, const nlohmann::ordered_json& value) const = 0;
    // Copies the field from `from`: directly, or through the saving setter of a progress column.
    virtual void Copy(Record& to, const Record& from) const = 0;
    virtual void Apply(Record& to, const Record& from) const = 0;

private:
    std::string field;
    std::string property;
    bool progress;
};

template <class Record, class Value>
class TypedColumn final : public RecordColumn<Record> {
public:
    explicit TypedColumn(const ColumnDeclaration<Record, Value>& declaration)
        : RecordColumn<Record>(declaration.field, declaration.setter != nullptr),
          member(declaration.member),
          setter(declaration.setter) {}

    Engine::Result<> ReadCell(Record& record, std::string_view cell) const override {
        return Engine::TableCells::Read(cell, record.*member);
    }
    nlohmann::ordered_json ToJson(const Record& record) const override {
        return TorviGame::JsonUtil::ToValue(record.*member);
    }
    Engine::Result<> ReadValue(Record& record, const nlohmann::ordered_json& value) const override {
        if (value.is_null()) {
            record.*member = Value{};
            return Engine::Ok();
        }
        return RecordValues::FromJson(value, record.*member);
    }
    void Copy(Record& to, const Record& from) const override { to.*member = from.*member; }
    void Apply(Record& to, const Record& from) const override {
        if (setter) (to.*setter)(from.*member);
    }

private:
    Value Record::*member;
    void (Record::*setter)(Value);
};

template <class Record>
class RecordSchema {
public:
    // The schema of Record, built on first use from its declaration.
    static const RecordSchema& Of() {
        static const RecordSchema schema;
        return schema;
    }

    const std::string& ClassName() const { return className; }
    size_t ColumnCount() const { return columns.size(); }

    // Fills `record` from one trimmed row; the error names the cell number and field. Walks the
    // declaration itself, so each cell goes straight to its member's reader.
    Engine::Result<> ReadRow(Record& record, std::string_view row) const {
        static constexpr auto kColumns = Record::Columns();
        constexpr size_t kCount = std::tuple_size_v<std::remove_cvref_t<decltype(kColumns)>>;
        const char* p = row.data();
        const char* const end = row.data() + row.size();
        Engine::Result<> result;
        size_t i = 0;
        auto readCell = [&](const auto& column) {
            if (p > end) {
                result = Engine::Fail(std::to_string(i) + " cells, the row needs " + std::to_string(kCount) +
                                      " (" + std::string(column.field) + " is the first one missing)");
                return false;
            }
            const char* cell = p;
            // Most cells take the quick reader; the others go to the full one, which also words refusals.
            if (const char* cellEnd = Engine::TableCells::ReadInRow(cell, end, record.*column.member)) {
                p = cellEnd;
            } else {
                while (p < end && *p != '\t') ++p;
                if (Engine::Result<> read = Engine::TableCells::Read(std::string_view(cell, size_t(p - cell)),
                                                                     record.*column.member);
                    !read) {
                    result = Engine::Fail("cell " + std::to_string(i) + " (" + std::string(column.field) +
                                          "): " + read.error);
                    return false;
                }
            }
            ++p;  // past the tab, or past the end after the last cell
            ++i;
            return true;
        };
        std::apply([&](const auto&... column) { (readCell(column) && ...); }, kColumns);
        return result;
    }

    // Every column under its field name, in table order: the record's file.
    nlohmann::ordered_json FileJson(const Record& record) const {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& column : columns) object[column->Field()] = column->ToJson(record);
        return object;
    }

    // The table columns under their field names, then the progress values under their property names.
    nlohmann::ordered_json SnapshotJson(const Record& record) const {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& column : columns)
            if (!column->IsProgress()) object[column->Field()] = column->ToJson(record);
        for (const auto& column : columns)
            if (column->IsProgress()) object[column->Property()] = column->ToJson(record);
        return object;
    }

    // Reads the progress values of `object` into `scratch`; a missing key gives 0 / empty. The error
    // names the key whose value has the wrong type.
    Engine::Result<> ReadProgress(Record& scratch, const nlohmann::ordered_json& object,
                                  ProgressKeys keys) const {
        for (const auto& column : columns) {
            if (!column->IsProgress()) continue;
            auto found = object.find(column->Key(keys));
            if (found == object.end()) continue;
            if (Engine::Result<> read = column->ReadValue(scratch, *found); !read)
                return Engine::Fail(column->Key(keys) + ": " + read.error);
        }
        return Engine::Ok();
    }
    // Reads the progress values of a record file's text into `scratch`, as ReadProgress reads the
    // parsed object (FieldNames), with "not JSON" and "not a JSON object" for text that is neither.
    // Only the progress values become JSON values; the rest of the file is checked and skipped.
    Engine::Result<> ReadProgressText(Record& scratch, std::string_view text) const;

    // Copies the progress fields without saving (loading a file).
    void CopyProgress(Record& to, const Record& from) const {
        for (const auto& column : columns)
            if (column->IsProgress()) column->Copy(to, from);
    }
    // Sets the progress fields one after the other through their saving setters, in table order.
    void ApplyProgress(Record& to, const Record& from) const {
        for (const auto& column : columns)
            if (column->IsProgress()) column->Apply(to, from);
    }

    // Compact JSON text; bytes that are not UTF-8 become U+FFFD instead of failing the write.
    static std::string Text(const nlohmann::ordered_json& value) {
        return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

private:
    RecordSchema() : className(Record::kTable.recordClass) {
        std::apply(
            [this](const auto&... declaration) {
                (columns.push_back(
                     std::make_unique<
                         TypedColumn<Record, typename std::remove_cvref_t<decltype(declaration)>::ValueType>>(
                         declaration)),
                 ...);
            },
            Record::Columns());
        for (const auto& column : columns)
            if (column->IsProgress()) {
                progressFields.push_back(&column->Field());
                progressColumns.push_back(column.get());
            }
    }

    std::string className;
    std::vector<std::unique_ptr<RecordColumn<Record>>> columns;
    std::vector<const std::string*> progressFields;  // field names of progressColumns, in table order
    std::vector<const RecordColumn<Record>*> progressColumns;
};

namespace RecordSchemaDetail {

// SAX events of one record file: the top-level object's values under the keys in `keys` are kept
// (the last one when a key repeats, as a parsed document keeps it); everything else is only checked.
class ProgressValueCollector {
public:
    using Json = nlohmann::ordered_json;

    ProgressValueCollector(const std::vector<const std::string*>& keys, std::vector<Json>& values,
                           std::vector<bool>& present)
        : keys(keys), values(values), present(present) {}

    bool TopIsObject() const { return topIsObject; }

    bool null() { return Value(Json()); }
    bool boolean(bool value) { return Value(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Value(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Value(Json(value)); }
    bool string(Json::string_t& value) { return Value(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Value(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& name) {
        if (depth == 1) {
            slot = nullptr;
            for (size_t k = 0; k < keys.size(); ++k)
                if (*keys[k] == name) {
                    slot = &values[k];
                    present[k] = true;
                    break;
                }
        } else if (!building.empty()) {
            pendingKey = name;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // Where a value at the current place goes, or null when it is not kept.
    Json* Target() {
        if (!building.empty()) {
            Json& parent = *building.back();
            if (parent.is_array()) {
                parent.push_back(Json());
                return &parent.back();
            }
            return &parent[pendingKey];
        }
        return depth == 1 ? slot : nullptr;
    }
    bool Value(Json value) {
        if (depth == 0) return true;  // a top level that is not an object
        if (Json* target = Target()) *target = std::move(value);
        return true;
    }
    bool Open(Json container) {
        if (depth == 0) topIsObject = container.is_object();
        if (depth > 0)
            if (Json* target = Target()) {
                *target = std::move(container);
                building.push_back(target);
            }
        ++depth;
        return true;
    }
    bool Close() {
        --depth;
        if (!building.empty()) building.pop_back();  // what closes is the innermost kept value
        return true;
    }

    const std::vector<const std::string*>& keys;
    std::vector<Json>& values;
    std::vector<bool>& present;
    int depth = 0;
    bool topIsObject = false;
    Json* slot = nullptr;
    std::vector<Json*> building;
    std::string pendingKey;
};

}  // namespace RecordSchemaDetail

template <class Record>
Engine::Result<> RecordSchema<Record>::ReadProgressText(Record& scratch, std::string_view text) const {
    const std::vector<const std::string*>& keys = progressFields;
    std::vector<nlohmann::ordered_json> values(keys.size());
    std::vector<bool> present(keys.size(), false);
    RecordSchemaDetail::ProgressValueCollector collector(keys, values, present);
    if (!nlohmann::ordered_json::sax_parse(text, &collector)) return Engine::Fail("not JSON");
    if (!collector.TopIsObject()) return Engine::Fail("not a JSON object");
    for (size_t k = 0; k < keys.size(); ++k) {
        if (!present[k]) continue;
        if (Engine::Result<> read = progressColumns[k]->ReadValue(scratch, values[k]); !read)
            return Engine::Fail(*keys[k] + ": " + read.error);
    }
    return Engine::Ok();
}
