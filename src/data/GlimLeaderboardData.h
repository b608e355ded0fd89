#pragma once
// GlimLeaderboardData: the player's leaderboard standing (table section 7); the hub uses row 0 only.
//
// Progress: Coin, CurrentRanking, LastRanking, saved to "json/GlimLeaderboardData_<id>" on every set (see
// ProgressRecord.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "data/ProgressRecord.h"
#include "data/RecordManager.h"
#include "data/TableDeclaration.h"

class GlimLeaderboardData : public ProgressRecord<GlimLeaderboardData> {
public:
    static constexpr TableInfo kTable{"GlimLeaderboardData", "glimLeaderboardData", 7, 1, 0};
    // The columns, in table order.
    static constexpr auto Columns() {
        // clang-format off
        return std::tuple{
            TableColumn("id", &GlimLeaderboardData::id),
            ProgressColumn("coin", &GlimLeaderboardData::coin, &GlimLeaderboardData::SetCoin),
            ProgressColumn("currentRanking", &GlimLeaderboardData::currentRanking, &GlimLeaderboardData::SetCurrentRanking),
            ProgressColumn("lastRanking", &GlimLeaderboardData::lastRanking, &GlimLeaderboardData::SetLastRanking),
        };
        // clang-format on
    }

    std::string id;  // row id

    // the player's score in the current leaderboard period
    int32_t Coin() const { return coin; }
    void SetCoin(int32_t value) { SetProgress(coin, value); }
    // the current ranking; 10000 stands for no ranking
    int32_t CurrentRanking() const { return currentRanking; }
    void SetCurrentRanking(int32_t value) { SetProgress(currentRanking, value); }
    // the ranking before the latest change
    int32_t LastRanking() const { return lastRanking; }
    void SetLastRanking(int32_t value) { SetProgress(lastRanking, value); }

private:
    int32_t coin = 0;
    int32_t currentRanking = 0;
    int32_t lastRanking = 0;
};

// The table of GlimLeaderboardData: built from its section; its part of the storage snapshot.
class GlimLeaderboardDataManager : public ProgressRecordManager<GlimLeaderboardData> {
public:
    static std::string SerializeObject();
    static void DeserializeObject(std::string_view json);
};

extern template class ProgressRecord<GlimLeaderboardData>;
extern template class RecordManager<GlimLeaderboardData>;
extern template class ProgressRecordManager<GlimLeaderboardData>;
