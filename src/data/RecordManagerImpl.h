#pragma once
// The member definitions of RecordManager and ProgressRecordManager. Included by the .cpp of each
// record, which instantiates them once: template class RecordManager<StageData>;
#include <algorithm>

#include "data/RecordManager.h"
#include "data/RecordSchema.h"
#include "engine/core/Log.h"

namespace RecordLines {
// The line without white space at either end (spaces, tabs, carriage returns, ...).
inline std::string_view Trim(std::string_view line) {
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!line.empty() && space(line.front())) line.remove_prefix(1);
    while (!line.empty() && space(line.back())) line.remove_suffix(1);
    return line;
}
// The number of lines, at least one (memchr finds the feeds far faster than a loop over bytes).
inline size_t Count(std::string_view text) {
    size_t lines = 1;
    for (size_t feed = text.find('\n'); feed != std::string_view::npos; feed = text.find('\n', feed + 1))
        ++lines;
    return lines;
}
}  // namespace RecordLines

template <class Record>
Engine::Result<> RecordManager<Record>::GenerateData(std::string_view text, List& list,
                                                     Dictionary& dictionary) {
    list.clear();
    dictionary.clear();
    const size_t lineCount = RecordLines::Count(text);
    List built;
    built.reserve(lineCount);
    std::vector<size_t> lineOfRow;  // 1-based source line of each built row, for messages
    lineOfRow.reserve(lineCount);
    Dictionary byId;
    byId.reserve(lineCount);
    size_t lineNumber = 0;
    for (size_t start = 0; start <= text.size(); ++lineNumber) {
        size_t feed = text.find('\n', start);
        std::string_view row =
            RecordLines::Trim(text.substr(start, feed == std::string_view::npos ? feed : feed - start));
        start = feed == std::string_view::npos ? text.size() + 1 : feed + 1;
        if (row.empty()) continue;
        auto record = std::make_unique<Record>();
        if (Engine::Result<> read = RecordSchema<Record>::Of().ReadRow(*record, row); !read)
            return Engine::Fail("line " + std::to_string(lineNumber + 1) + ": " + read.error);
        auto [seen, added] = byId.try_emplace(record->id, record.get());
        if (!added) {
            const Record* earlier = seen->second;  // clang 14 cannot capture a structured binding
            auto first = std::find_if(built.begin(), built.end(),
                                      [&](const auto& row) { return row.get() == earlier; });
            return Engine::Fail("id \"" + RecordId::Text(record->id) + "\" appears on line " +
                                std::to_string(lineOfRow[size_t(first - built.begin())]) +
                                " and again on line " + std::to_string(lineNumber + 1));
        }
        built.push_back(std::move(record));
        lineOfRow.push_back(lineNumber + 1);
    }
    list = std::move(built);
    dictionary = std::move(byId);
    return Engine::Ok();
}

template <class Record>
std::string ProgressRecordManager<Record>::SerializeList(const List& list) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& record : list) array.push_back(RecordSchema<Record>::Of().SnapshotJson(*record));
    return RecordSchema<Record>::Of().Text(array);
}

template <class Record>
Engine::Result<std::vector<std::unique_ptr<Record>>> ProgressRecordManager<Record>::ReadSnapshotPart(
    std::string_view json) {
    std::vector<std::unique_ptr<Record>> values;
    auto array = nlohmann::ordered_json::parse(json, nullptr, false);
    if (array.is_discarded()) return Engine::Fail("not JSON");
    if (array.is_null()) return values;
    if (!array.is_array()) return Engine::Fail("not a JSON array");
    for (const auto& element : array) {
        if (!element.is_object()) return Engine::Fail("an element is not a JSON object");
        values.push_back(std::make_unique<Record>());
        TRY(RecordSchema<Record>::Of().ReadProgress(*values.back(), element, ProgressKeys::PropertyNames));
    }
    return values;
}

template <class Record>
void ProgressRecordManager<Record>::DeserializeList(std::string_view json, List& list) {
    const std::string& name = RecordSchema<Record>::Of().ClassName();
    // Every element is read before any row changes, so a wrong value leaves the whole table as it was.
    Engine::Result<std::vector<std::unique_ptr<Record>>> values = ReadSnapshotPart(json);
    if (!values) {
        Engine::Log::Warning("storage snapshot: the " + name + " part does not read (" + values.error +
                             "); those records are left as they were");
        return;
    }
    if (values->size() > list.size())
        Engine::Log::Warning("storage snapshot: the " + name + " part has " + std::to_string(values->size()) +
                             " elements for " + std::to_string(list.size()) + " rows; the rest is ignored");
    for (size_t i = 0; i < values->size() && i < list.size(); ++i)
        RecordSchema<Record>::Of().ApplyProgress(*list[i], *(*values)[i]);
}
