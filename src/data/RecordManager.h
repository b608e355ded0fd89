#pragma once
// RecordManager: what every table's manager does (BallDataManager, StageDataManager, ...): build the
// table's list, in file order, and its dictionary by id from one section of the table file.
// ProgressRecordManager adds the table's part of the storage snapshot for records with progress.
//
// The lists own the records (std::unique_ptr) for the life of their store; dictionaries and every other
// holder point into them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/RecordIndex.h"
#include "engine/io/Result.h"

template <class Record>
class RecordManager {
public:
    using Id = decltype(Record::id);
    using List = std::vector<std::unique_ptr<Record>>;
    using Dictionary = RecordIndex<Id, Record>;

    // One record per line of `text` (lines split at line feeds, trimmed of white space, empty ones
    // skipped), appended to a new list, and the dictionary by id. Fails on a row that does not read
    // or on a duplicate id, naming the line (1-based, within the section), the id and the cell; the
    // list and dictionary are then left empty. Progress files are not touched (GameData loads them
    // once every table has read).
    static Engine::Result<> GenerateData(std::string_view text, List& list, Dictionary& dictionary);
};

template <class Record>
class ProgressRecordManager : public RecordManager<Record> {
public:
    using typename RecordManager<Record>::List;

protected:
    // The list as a compact JSON array: per record the table columns under their field names, then
    // the progress values under their property names.
    static std::string SerializeList(const List& list);
    // Applies a JSON array of progress values to the rows by position, through the saving setters: a
    // missing property sets 0 or empty. A text that is not an array of such objects changes nothing;
    // elements beyond the table's rows are ignored. Both are logged as warnings.
    static void DeserializeList(std::string_view json, List& list);
    // The elements of one snapshot part as scratch records holding only progress values; null text is
    // an empty part.
    static Engine::Result<std::vector<std::unique_ptr<Record>>> ReadSnapshotPart(std::string_view json);
};
