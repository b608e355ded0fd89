#pragma once
// ConsoleSettings: the operator console on the admin listener. It is served only when a password
// file is named; the password is read from that file at start-up and never taken from argv.
#include <cstdint>
#include <string>

namespace Corvane {

struct ConsoleSettings {
    std::string passwordFile;      // empty: no console
    int64_t sessionMinutes = 30;   // a signed-in session ends after this long unused
    int64_t deviceWindowDays = 7;  // a device linked this recently before a payout request is flagged

    bool Enabled() const { return !passwordFile.empty(); }
};

}  // namespace Corvane
