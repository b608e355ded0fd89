#pragma once
// ClaimTimerData: one named claim timer (table section 1), read once at boot to create the timers. A later
// row with a timer name already seen is skipped by the timer service.
#include <cstdint>
#include <string>
#include <tuple>

#include "data/RecordManager.h"
#include "data/TableDeclaration.h"

class ClaimTimerData {
public:
    static constexpr TableInfo kTable{"ClaimTimerData", "claimTimerData", 1, 5, 0};
    // The columns, in table order.
    static constexpr auto Columns() {
        // clang-format off
        return std::tuple{
            TableColumn("id", &ClaimTimerData::id),
            TableColumn("timerName", &ClaimTimerData::timerName),
            TableColumn("period", &ClaimTimerData::period),
            TableColumn("startAvailable", &ClaimTimerData::startAvailable),
        };
        // clang-format on
    }

    std::string id;              // row id
    std::string timerName;       // name the game asks for ("daily_reward", a raffle's timer name, ...)
    int32_t period = 0;          // seconds between two claims
    int32_t startAvailable = 0;  // 1 = a new timer starts ready to claim; other values: it starts waiting
};

// The table of ClaimTimerData, built from its section of the table file.
class ClaimTimerDataManager : public RecordManager<ClaimTimerData> {};

extern template class RecordManager<ClaimTimerData>;
