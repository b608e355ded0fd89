#pragma once
// ClaimTimerData: one named claim timer (table section 1), read once at boot to create the timers. A later
// row with a timer name already seen is skipped by the timer service.
#include <cstdint>
#include <string>

#include "data/RecordManager.h"

template <class Record>
class RecordSchema;

class ClaimTimerData {
public:
    // The columns, in table order.
    static const RecordSchema<ClaimTimerData>& Schema();

    std::string id;              // row id
    std::string timerName;       // name the game asks for ("daily_reward", a raffle's timer name, ...)
    int32_t period = 0;          // seconds between two claims
    int32_t startAvailable = 0;  // 1 = a new timer starts ready to claim; other values: it starts waiting
};

// The table of ClaimTimerData, built from its section of the table file.
class ClaimTimerDataManager : public RecordManager<ClaimTimerData> {};

extern template class RecordManager<ClaimTimerData>;
