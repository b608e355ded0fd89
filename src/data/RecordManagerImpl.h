#pragma once
// The member definitions of RecordManager and ProgressRecordManager. Included by the .cpp of each
// record, which instantiates them once: template class RecordManager<StageData>;

#include <cstdint>
#include <cstring>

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
// The number of lines, at least one: the line feeds counted eight bytes at a time.
inline size_t Count(std::string_view text) {
    constexpr uint64_t kOnes = 0x0101010101010101u, kLow7 = 0x7f7f7f7f7f7f7f7fu;
    constexpr uint64_t kFeeds = kOnes * uint8_t('\n');
    size_t lines = 1;
    const char* p = text.data();
    const char* const end = p + text.size();
    for (; end - p >= 8; p += 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        const uint64_t x = word ^ kFeeds;                              // zero bytes where the feeds are
        const uint64_t feeds = ~(((x & kLow7) + kLow7) | x) & ~kLow7;  // their top bits, exactly
        lines += size_t(((feeds >> 7) * kOnes) >> 56);
    }
    for (; p < end; ++p) lines += *p == '\n';
    return lines;
}

// The non-empty lines of a section, trimmed, with the 1-based number of the one last read.
struct Rows {
    std::string_view text;
    size_t start = 0;
    size_t line = 0;

    bool Next(std::string_view& row) {
        while (start <= text.size()) {
            const size_t feed = text.find('\n', start);
            row = Trim(text.substr(start, feed == std::string_view::npos ? feed : feed - start));
            start = feed == std::string_view::npos ? text.size() + 1 : feed + 1;
            ++line;
            if (!row.empty()) return true;
        }
        return false;
    }
};

// The line of the row at `position` (0-based, counting rows only), for messages.
inline size_t LineOfRow(std::string_view text, size_t position) {
    Rows rows{text};
    std::string_view row;
    for (size_t i = 0; rows.Next(row); ++i)
        if (i == position) return rows.line;
    return 0;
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
    Dictionary byId;
    byId.reserve(lineCount);
    RecordLines::Rows rows{text};
    std::string_view row;
    while (rows.Next(row)) {
        auto record = std::make_unique_for_overwrite<Record>();
        if (Engine::Result<> read = RecordSchema<Record>::Of().ReadRow(*record, row); !read)
            return Engine::Fail("line " + std::to_string(rows.line) + ": " + read.error);
        auto [seen, added] = byId.try_emplace(record->id, record.get());
        if (!added) {
            // Entries are in table order, so the earlier row's position is that of its entry.
            const size_t earlier = size_t(seen - byId.begin());
            return Engine::Fail("id \"" + RecordId::Text(record->id) + "\" appears on line " +
                                std::to_string(RecordLines::LineOfRow(text, earlier)) +
                                " and again on line " + std::to_string(rows.line));
        }
        built.push_back(std::move(record));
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
