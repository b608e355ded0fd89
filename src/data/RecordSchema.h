#pragma once
// RecordSchema: the columns of one record class, written down once (in the record's .cpp) and used
// for every form a row takes: the cells of the table file, the record's progress file and its element
// of the storage snapshot.
//
// A column is a field of the record in table order. Progress columns also name the saving setter;
// their key in the snapshot is the property name, the field name with a capital first letter
// ("lookCount" -> "LookCount"). Include this header from .cpp files only: it brings the full JSON
// library.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "framework/JsonUtil.h"

// Readers of one table cell. Each returns what is wrong with the cell, or empty text when it read.
// Text is taken as it stands; whole numbers and floats are decimal text ("." as the decimal point,
// spaces around the number allowed); arrays are JSON arrays ("[3,5]", "[]").
namespace TableCells {
std::string Read(std::string_view cell, int32_t& out);
std::string Read(std::string_view cell, float& out);
std::string Read(std::string_view cell, std::string& out);
std::string Read(std::string_view cell, std::vector<int32_t>& out);
std::string Read(std::string_view cell, std::vector<float>& out);
// The text of a record id, for file names and messages.
inline std::string IdText(const std::string& id) {
    return id;
}
inline std::string IdText(int32_t id) {
    return std::to_string(id);
}
}  // namespace TableCells

enum class ProgressKeys { FieldNames, PropertyNames };

template <class Record>
class RecordColumn {
public:
    RecordColumn(std::string field, bool progress) : field(std::move(field)), progress(progress) {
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

    virtual std::string ReadCell(Record& record, std::string_view cell) const = 0;
    virtual nlohmann::ordered_json ToJson(const Record& record) const = 0;
    // Sets the field from a JSON value; null gives 0 / empty. Throws TorviGame::JsonError.
    virtual void ReadValue(Record& record, const nlohmann::ordered_json& value) const = 0;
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
    using Setter = void (Record::*)(Value);
    TypedColumn(std::string field, Value Record::*member, Setter setter)
        : RecordColumn<Record>(std::move(field), setter != nullptr), member(member), setter(setter) {}

    std::string ReadCell(Record& record, std::string_view cell) const override {
        return TableCells::Read(cell, record.*member);
    }
    nlohmann::ordered_json ToJson(const Record& record) const override {
        return TorviGame::JsonUtil::ToValue(record.*member);
    }
    void ReadValue(Record& record, const nlohmann::ordered_json& value) const override {
        record.*member = value.is_null() ? Value{} : TorviGame::JsonUtil::FromValue<Value>(value);
    }
    void Copy(Record& to, const Record& from) const override { to.*member = from.*member; }
    void Apply(Record& to, const Record& from) const override {
        if (setter) (to.*setter)(from.*member);
    }

private:
    Value Record::*member;
    Setter setter;
};

template <class Record>
class RecordSchema {
public:
    explicit RecordSchema(std::string className) : className(std::move(className)) {}

    // A table column, in table order.
    template <class Value>
    RecordSchema& Column(std::string field, Value Record::*member) {
        columns.push_back(std::make_unique<TypedColumn<Record, Value>>(std::move(field), member, nullptr));
        return *this;
    }
    // A column the player's progress changes, with the setter that saves it.
    template <class Value>
    RecordSchema& Progress(std::string field, Value Record::*member, void (Record::*setter)(Value)) {
        columns.push_back(std::make_unique<TypedColumn<Record, Value>>(std::move(field), member, setter));
        return *this;
    }

    const std::string& ClassName() const { return className; }
    size_t ColumnCount() const { return columns.size(); }

    // Fills `record` from one trimmed row; returns what is wrong (cell number and field), or empty.
    std::string ReadRow(Record& record, std::string_view row) const {
        std::vector<std::string_view> cells;
        for (size_t start = 0;;) {
            size_t tab = row.find('\t', start);
            cells.push_back(
                row.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        if (cells.size() < columns.size())
            return std::to_string(cells.size()) + " cells, the row needs " + std::to_string(columns.size()) +
                   " (" + columns[cells.size()]->Field() + " is the first one missing)";
        for (size_t i = 0; i < columns.size(); ++i)
            if (std::string wrong = columns[i]->ReadCell(record, cells[i]); !wrong.empty())
                return "cell " + std::to_string(i) + " (" + columns[i]->Field() + "): " + wrong;
        return {};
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

    // Reads the progress values of `object` into `scratch`; a missing key gives 0 / empty.
    // Throws TorviGame::JsonError when a value has the wrong type.
    void ReadProgress(Record& scratch, const nlohmann::ordered_json& object, ProgressKeys keys) const {
        for (const auto& column : columns) {
            if (!column->IsProgress()) continue;
            auto found = object.find(column->Key(keys));
            if (found == object.end()) continue;
            try {
                column->ReadValue(scratch, *found);
            } catch (const TorviGame::JsonError& error) {
                throw TorviGame::JsonError(column->Key(keys) + ": " + error.what());
            }
        }
    }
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
    std::string className;
    std::vector<std::unique_ptr<RecordColumn<Record>>> columns;
};
