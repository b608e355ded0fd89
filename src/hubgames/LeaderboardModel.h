#pragma once
// LeaderboardModel: the one-day leaderboard of the process: the period (its end and the previous
// winner), the top three and the player's score, which counts every token gain from the first hub
// visit on, the arcade's too. Kept for the process as a system of the running world; each hub visit
// calls Init again, which asks anew.
//
// While signed in the period ("0003") and the top three ("0002") come from the service; otherwise
// both are made up locally. A reply with fewer than three entries is skipped, as is a ranking whose
// third place is not above the floor of 200. Changes a snapshot restore makes are no gains.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/io/Result.h"
#include "framework/TorviEventManager.h"
#include "service/Msg.h"

class GlimLeaderboardData;
namespace TorviGame {
class NetManager;
}

class LeaderboardModel : public Engine::WorldSystem {
public:
    static constexpr int kRankingSize = 3;
    static constexpr int kLocalPlayers = 6;

    static LeaderboardModel& Instance();
    ~LeaderboardModel() override;

    void Init();
    bool IsReady() const { return rankingMsg && rankingInfoMsg; }
    const std::optional<Msg::Ranking>& RankingMsg() const { return rankingMsg; }
    const std::optional<Msg::RankingInfo>& RankingInfoMsg() const { return rankingInfoMsg; }
    GlimLeaderboardData* Data() const;

    void ReadLeaderboardWinner();
    void UpdateLeaderboard();
    Engine::Result<> OnLeaderboardUpdate(const Msg::Ranking& data);
    Engine::Result<> OnLeaderboardWinnerBack(const Msg::RankingInfo& data);
    void OnCoinChanged(const TorviGame::ValueChangedArgs<int32_t>& change);

    int WinCoinTimesCounter() const { return winCoinTimesCounter; }

private:
    std::optional<Msg::Ranking> rankingMsg;
    std::optional<Msg::RankingInfo> rankingInfoMsg;
    int winCoinTimesCounter = 0;
    bool registered = false;
    Engine::Ref<TorviGame::NetManager> registeredWith;  // the transport the handlers are on
    TorviGame::TorviEventHandler<TorviGame::TorviEventType::CoinChanged> coinHandler;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
