#pragma once
// BoardOverrides: what the test mode fixes in the daily boards: the raffle winner, in place of the
// previous day's best player. Set from the admin listener's thread, read by the request threads.
#include <mutex>
#include <optional>

#include "games/WireMessages.h"

namespace Corvane {

class BoardOverrides {
public:
    void SetRaffleWinner(WinnerDataMsg winner) {
        std::lock_guard lock(mutex_);
        raffleWinner_ = std::move(winner);
    }
    std::optional<WinnerDataMsg> RaffleWinner() const {
        std::lock_guard lock(mutex_);
        return raffleWinner_;
    }

private:
    mutable std::mutex mutex_;
    std::optional<WinnerDataMsg> raffleWinner_;
};

}  // namespace Corvane
