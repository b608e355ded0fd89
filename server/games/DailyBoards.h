#pragma once
// DailyBoards: the daily data every player reads the same: the lotto draw, the raffle winner and the
// leaderboard (top three and period). Answers are always well formed: six numbers in range, exactly
// three ranked entries best first; players the store does not have are filled in by made-up ones.
// A player's top three are the other players: the game shows his own score apart and lifts the
// third place above it, so listing him too would show him with tokens he never won.
#include <cstdint>
#include <string>
#include <vector>

#include "games/BoardOverrides.h"
#include "games/ServiceSettings.h"
#include "games/WireMessages.h"
#include "store/Store.h"

namespace Corvane {

inline constexpr int64_t kDay = 86400;

// The end of the leaderboard period that contains `now` (periods are UTC days).
int64_t PeriodEnd(int64_t now);
// The latest draw time at or before `now`.
int64_t LatestDrawTime(int64_t now, int64_t drawOffsetSeconds);
// Six numbers "b1,b2,b3,b4,b5,r": five distinct from 1..60, one from 1..40; false otherwise.
bool IsLottoNumbers(const std::string& numbers);
std::string RandomLottoNumbers();

class DailyBoards {
public:
    // `overrides` (may be null): what the test mode fixes.
    DailyBoards(Store& store, const ServiceSettings& settings, const BoardOverrides* overrides = nullptr)
        : store_(store), settings_(settings), overrides_(overrides) {}

    Engine::Result<LottoDataMsg> Lotto(int64_t now);
    Engine::Result<WinnerDataMsg> RaffleWinner(int64_t now);
    // The day's best three players other than `requesterId`.
    Engine::Result<std::vector<WinnerDataMsg>> TopThree(int64_t now, const std::string& requesterId);
    Engine::Result<RankingInfoMsg> Period(int64_t now);

private:
    WinnerDataMsg MadeUp(int64_t seed, int place) const;
    WinnerDataMsg FromScore(const ScoreRow& row) const;

    Store& store_;
    const ServiceSettings& settings_;
    const BoardOverrides* overrides_;
};

}  // namespace Corvane
