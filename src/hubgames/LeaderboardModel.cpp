/*
 * Keeps the period and top list messages and turns coin changes into a score and a ranking, both
 * stored in the first GlimLeaderboardData row. Init registers the handlers once and then asks for
 * the period; the reply to that triggers the request for the top list. When not signed in,
 * ReadLeaderboardWinner fills both messages on the spot instead. OnCoinChanged restarts a period
 * that is over, adds the gain and ranks the new score against the third place.
 */
#include "hubgames/LeaderboardModel.h"

#include <algorithm>
#include <cstdint>

#include "data/GameData.h"
#include "data/GlimLeaderboardData.h"
#include "data/Profile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "framework/Utility.h"
#include "hubgames/LeaderboardRanking.h"
#include "hubgames/LottoTickets.h"
#include "service/NetManager.h"
#include "service/SnapshotRestore.h"
#include "service/UserRecordSync.h"

namespace {
constexpr int64_t kPeriod = 86400;

// The profile check matters to the callers: Ask reads the user id from the current profile without
// testing it.
TorviGame::NetManager* SignedInTransport() {
    TorviGame::NetManager* net = TorviGame::NetManager::Instance();
    return net && net->IsAuth() && UserRecordSync::CurrentProfile() ? net : nullptr;
}

void Ask(TorviGame::NetManager& net, const char* code) {
    Msg::RequestCode request;
    request.UserId = UserRecordSync::CurrentProfile()->UserId();
    request.Code = code;
    net.SendMessage(request);
}
}  // namespace

LeaderboardModel& LeaderboardModel::Instance() {
    return Engine::World::Running().Need<LeaderboardModel>();
}

// The message handlers are taken off again by the same object and method pairs that Init added,
// while the coin listener is only silenced through the flag.
LeaderboardModel::~LeaderboardModel() {
    *alive = false;  // the bus may outlive this system at the world's end
    if (auto* net = registeredWith.Get()) {
        net->RemoveHandler<Msg::Ranking>({this, &LeaderboardModel::OnLeaderboardUpdate});
        net->RemoveHandler<Msg::RankingInfo>({this, &LeaderboardModel::OnLeaderboardWinnerBack});
    }
}

GlimLeaderboardData* LeaderboardModel::Data() const {
    auto& rows = TorviGame::GameData::Instance()->glimLeaderboardDataList;
    return rows.empty() ? nullptr : rows[0].get();
}

void LeaderboardModel::Init() {
    // Init runs on each hub visit; without this guard a second coin listener would count each gain
    // twice.
    if (!registered) {
        if (auto* net = TorviGame::NetManager::Instance()) {
            registeredWith = net;
            net->AddHandler<Msg::Ranking>({this, &LeaderboardModel::OnLeaderboardUpdate});
            net->AddHandler<Msg::RankingInfo>({this, &LeaderboardModel::OnLeaderboardWinnerBack});
        }
        // The lambda holds its own share of the flag, so it can still read it after the model is
        // gone, before it touches this.
        coinHandler = [this, alive = alive](const TorviGame::ValueChangedArgs<int32_t>& change) {
            if (*alive) OnCoinChanged(change);
        };
        TorviGame::TorviEventManager::Instance()->AddListener(coinHandler);
        registered = true;
    }
    ReadLeaderboardWinner();
}

void LeaderboardModel::ReadLeaderboardWinner() {
    // Signed in, nothing changes here yet: both messages keep their old values until the replies
    // reach the handlers.
    if (TorviGame::NetManager* net = SignedInTransport()) return Ask(*net, RequestCodes::kRankingInfo);
    Msg::RankingInfo info;
    info.WinnerName = TorviGame::Utility::GenerateSurname();
    info.Deadline = LottoTickets::Now() + kPeriod;
    rankingInfoMsg = info;
    Msg::Ranking ranking;
    // Consecutive numbers from one random start keep the three made-up players distinct.
    const int first = Engine::Random::Range(0, kLocalPlayers);
    const std::string base = Engine::Settings::GetString("service.baseUrl", "");
    for (int place = 0; place < kRankingSize; ++place) {
        const int k = place + first;
        Msg::WinnerData winner;
        winner.Avatar = base + "/img/avatar_" + std::to_string(k);
        winner.UserName = "player_" + std::to_string(k);
        winner.Coin = Engine::Random::Range(5000, 10000);
        winner.UserId = std::to_string(k);
        ranking.Winners.push_back(winner);
    }
    rankingMsg = ranking;
}

void LeaderboardModel::UpdateLeaderboard() {
    // Does nothing when not signed in, so the local list stays as it was made.
    if (TorviGame::NetManager* net = SignedInTransport()) Ask(*net, RequestCodes::kRankingTop);
}

Engine::Result<> LeaderboardModel::OnLeaderboardWinnerBack(const Msg::RankingInfo& data) {
    rankingInfoMsg = data;
    UpdateLeaderboard();
    return Engine::Ok();
}

Engine::Result<> LeaderboardModel::OnLeaderboardUpdate(const Msg::Ranking& data) {
    // Winners[2] is read below and in OnCoinChanged, so a shorter list must not replace the stored
    // one.
    if (data.Winners.size() < kRankingSize) {
        Engine::Log::Warning("leaderboard: a top list of " + std::to_string(data.Winners.size()) +
                             " entries cannot be ranked against; the last one stays");
        return Engine::Ok();
    }
    rankingMsg = data;
    GlimLeaderboardData* row = Data();
    const int32_t third = rankingMsg->Winners[2].Coin;
    const int32_t score = row ? row->Coin() : 0;
    if (score >= third) {
        // The third place always stays above the player, by 100 to 199 tokens right after a reply.
        const int32_t lift = score - third + Engine::Random::Range(100, 200);
        // All entries get the same lift, which keeps their order and gaps. With a score of 5000
        // and a third place of 4000 the lift is 1100 to 1199, and the third place ends at 5100 to
        // 5199.
        for (Msg::WinnerData& winner : rankingMsg->Winners) winner.Coin += lift;
    }
    return Engine::Ok();
}

void LeaderboardModel::OnCoinChanged(const TorviGame::ValueChangedArgs<int32_t>& change) {
    GlimLeaderboardData* row = Data();
    if (!row || SnapshotRestore::Active()) return;
    const int64_t now = LottoTickets::Now();
    // A period runs from Deadline - 86400 up to but not including Deadline: for a deadline of
    // 186400, from 100000 to 186399. Outside it the score restarts before the gain is added, so
    // this gain already counts for the new score.
    if (rankingInfoMsg && (now >= rankingInfoMsg->Deadline || now < rankingInfoMsg->Deadline - kPeriod)) {
        row->SetCoin(0);
        row->SetCurrentRanking(LeaderboardRanking::kNoRanking);
        row->SetLastRanking(LeaderboardRanking::kNoRanking);
        ReadLeaderboardWinner();
    }
    // The counter is tested before it is raised, so the 1st, 6th and 11th change ask for a fresh
    // list; losses count as changes too.
    if (winCoinTimesCounter++ % 5 == 0) UpdateLeaderboard();
    // A loss adds nothing; a gain counts at most the new balance.
    const int64_t gained = std::clamp<int64_t>(static_cast<int64_t>(change.endValue) - change.startValue, 0,
                                               std::max<int32_t>(change.endValue, 0));
    // The sum is made in 64 bits and stops at INT32_MAX instead of overflowing. A balance going
    // from 100 to 350 adds 250, from 350 to 100 adds 0, and from -50 to 100 adds 100.
    row->SetCoin(static_cast<int32_t>(std::min<int64_t>(row->Coin() + gained, INT32_MAX)));
    // The score is already stored at this point; only the ranking has to wait for a list.
    if (!rankingMsg || rankingMsg->Winners.size() < kRankingSize) return;
    std::optional<int32_t> ranking = LeaderboardRanking::Rank(row->Coin(), rankingMsg->Winners[2].Coin);
    if (!ranking) return;
    // The old ranking has to be saved before the next line overwrites it.
    row->SetLastRanking(row->CurrentRanking());
    row->SetCurrentRanking(*ranking);
}
