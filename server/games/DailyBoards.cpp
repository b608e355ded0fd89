/*
 * Works out UTC-day periods and draw times, then builds the lotto, raffle and leaderboard messages
 * from store rows. Scores are looked up by the end of their period, so the previous day's are
 * found under PeriodEnd(now) - kDay. Where rows are missing, MadeUp supplies players that depend
 * only on the day and place. Store errors pass through TRY to the caller.
 */
#include "games/DailyBoards.h"

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

namespace Corvane {

using Engine::Result;

namespace {

constexpr int kBlueCount = 60;
constexpr int kRedCount = 40;
constexpr int kMadeUpPlayers = 8;
constexpr size_t kTopPlaces = 3;

// C++ division truncates toward zero, so a negative inexact quotient needs one less: -1 / 86400
// gives 0, but FloorDiv gives -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

// Midnight itself belongs to the period it starts: 86399 gives 86400, and 86400 gives 172800.
int64_t PeriodEnd(int64_t now) {
    return (FloorDiv(now, kDay) + 1) * kDay;
}

// With an offset of 72000, now = 100000 gives 72000. Before that hour the draw of the day before
// counts: 50000 gives -14400.
int64_t LatestDrawTime(int64_t now, int64_t drawOffsetSeconds) {
    return FloorDiv(now - drawOffsetSeconds, kDay) * kDay + drawOffsetSeconds;
}

bool IsLottoNumbers(const std::string& numbers) {
    std::vector<int> values;
    std::stringstream in(numbers);
    std::string part;
    while (std::getline(in, part, ',')) {
        // The two-digit limit also keeps std::stoi from throwing on overflow.
        if (part.empty() || part.size() > 2 || !std::all_of(part.begin(), part.end(), ::isdigit))
            return false;
        values.push_back(std::stoi(part));
    }
    // getline yields no empty part after a final comma, so "1,2,3,4,5,6," would pass as six
    // numbers without the second test. The size test comes first because back() needs a non-empty
    // string.
    if (values.size() != 6 || numbers.back() == ',') return false;
    std::set<int> blue(values.begin(), values.begin() + 5);
    bool blueOk = blue.size() == 5 && *blue.begin() >= 1 && *blue.rbegin() <= kBlueCount;
    return blueOk && values[5] >= 1 && values[5] <= kRedCount;
}

std::string RandomLottoNumbers() {
    std::random_device device;
    std::mt19937 random(device());
    std::vector<int> blue(kBlueCount);
    for (int i = 0; i < kBlueCount; ++i) blue[i] = i + 1;
    // Taking the first five of a shuffled 1..60 rules out duplicates; the last number is drawn
    // separately and may equal one of them.
    std::shuffle(blue.begin(), blue.end(), random);
    std::string out;
    for (int i = 0; i < 5; ++i) out += std::to_string(blue[i]) + ",";
    return out + std::to_string(std::uniform_int_distribution<int>(1, kRedCount)(random));
}

Result<LottoDataMsg> DailyBoards::Lotto(int64_t now) {
    LottoDraw candidate{LatestDrawTime(now, settings_.lottoDrawOffsetSeconds), RandomLottoNumbers(),
                        settings_.lottoRewardType, settings_.lottoRewardCount};
    LottoDraw draw = TRY(store_.LottoDrawAt(candidate));
    // Stored numbers that fail the check are replaced in this answer, which also keeps std::stoi
    // below from throwing.
    if (!IsLottoNumbers(draw.numbers)) draw.numbers = candidate.numbers;
    LottoDataMsg msg;
    std::stringstream in(draw.numbers);
    std::string part;
    while (std::getline(in, part, ',')) msg.numbers.push_back(std::stoi(part));
    msg.timestamp = draw.drawTime;
    msg.rewardType = draw.rewardType;
    msg.rewardCount = draw.rewardCount;
    return msg;
}

WinnerDataMsg DailyBoards::MadeUp(int64_t seed, int place) const {
    int n = static_cast<int>((FloorDiv(seed, kDay) + place) % kMadeUpPlayers);
    WinnerDataMsg msg;
    msg.UserId = std::to_string(n);
    msg.UserName = "player_" + std::to_string(n);
    msg.Avatar = settings_.avatarBaseUrl + std::to_string(n);
    msg.Coin = 7500 - 1000 * place;
    return msg;
}

WinnerDataMsg DailyBoards::FromScore(const ScoreRow& row) const {
    WinnerDataMsg msg;
    msg.UserId = row.userId;
    msg.UserName = row.userName.empty() ? "player_" + row.userId.substr(0, 4) : row.userName;
    msg.Avatar = row.avatar;
    msg.Coin = row.score;
    return msg;
}

Result<WinnerDataMsg> DailyBoards::RaffleWinner(int64_t now) {
    if (overrides_)
        if (std::optional<WinnerDataMsg> fixed = overrides_->RaffleWinner()) return *fixed;
    // The best player of the previous day wins the day's raffle.
    auto best = TRY(store_.TopScores(PeriodEnd(now) - kDay, 1));
    if (best.empty()) return MadeUp(now, 0);
    return FromScore(best[0]);
}

Result<std::vector<WinnerDataMsg>> DailyBoards::TopThree(int64_t now, const std::string& requesterId) {
    // One more than shown, in case the requester is among them.
    auto rows = TRY(store_.TopScores(PeriodEnd(now), static_cast<int>(kTopPlaces) + 1));
    std::vector<WinnerDataMsg> winners;
    for (const ScoreRow& row : rows)
        if (row.userId != requesterId && winners.size() < kTopPlaces) winners.push_back(FromScore(row));
    // Places count from 0 however many real players were found, so one real player is joined by
    // made-up ones with 7500 and 6500.
    for (int place = 0; winners.size() < kTopPlaces; ++place) winners.push_back(MadeUp(now, place));
    // Made-up scores can beat real ones, so sorting comes after filling; on a tie the stable sort
    // keeps the real player ahead.
    std::stable_sort(winners.begin(), winners.end(),
                     [](const WinnerDataMsg& a, const WinnerDataMsg& b) { return a.Coin > b.Coin; });
    return winners;
}

Result<RankingInfoMsg> DailyBoards::Period(int64_t now) {
    RankingInfoMsg msg;
    msg.deadline = PeriodEnd(now);
    auto best = TRY(store_.TopScores(msg.deadline - kDay, 1));
    msg.WinnerName = best.empty() ? MadeUp(now - kDay, 0).UserName : FromScore(best[0]).UserName;
    return msg;
}

}  // namespace Corvane
