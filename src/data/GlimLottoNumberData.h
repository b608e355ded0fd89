#pragma once
// GlimLottoNumberData: one lotto ticket slot (table section 9); the number of rows is the number of slots.
//
// Progress: Numbers, Timestamp, Count, saved to "json/GlimLottoNumberData_<id>" on every set (see
// ProgressRecord.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/ProgressRecord.h"
#include "data/RecordManager.h"
#include "data/TableDeclaration.h"

class GlimLottoNumberData : public ProgressRecord<GlimLottoNumberData> {
public:
    static constexpr TableInfo kTable{"GlimLottoNumberData", "glimLottoNumberData", 9, 1, 0};
    // The columns, in table order.
    static constexpr auto Columns() {
        // clang-format off
        return std::tuple{
            TableColumn("id", &GlimLottoNumberData::id),
            ProgressColumn("numbers", &GlimLottoNumberData::numbers, &GlimLottoNumberData::SetNumbers),
            ProgressColumn("timestamp", &GlimLottoNumberData::timestamp, &GlimLottoNumberData::SetTimestamp),
            ProgressColumn("count", &GlimLottoNumberData::count, &GlimLottoNumberData::SetCount),
        };
        // clang-format on
    }

    std::string id;  // slot id

    // the ticket's six numbers: 0 to 4 the blue balls, 5 the red ball
    const std::vector<int32_t>& Numbers() const { return numbers; }
    void SetNumbers(std::vector<int32_t> value) { SetProgress(numbers, std::move(value)); }
    // game-clock time when the ticket was filled; 0 or less = free slot
    int32_t Timestamp() const { return timestamp; }
    void SetTimestamp(int32_t value) { SetProgress(timestamp, value); }
    // the ticket's weight: 1 when filled, one more per ad watched on it
    int32_t Count() const { return count; }
    void SetCount(int32_t value) { SetProgress(count, value); }

private:
    std::vector<int32_t> numbers;
    int32_t timestamp = 0;
    int32_t count = 0;
};

// The table of GlimLottoNumberData: built from its section; its part of the storage snapshot.
class GlimLottoNumberDataManager : public ProgressRecordManager<GlimLottoNumberData> {
public:
    static std::string SerializeObject();
    static void DeserializeObject(std::string_view json);
};

extern template class ProgressRecord<GlimLottoNumberData>;
extern template class RecordManager<GlimLottoNumberData>;
extern template class ProgressRecordManager<GlimLottoNumberData>;
