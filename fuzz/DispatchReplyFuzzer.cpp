// A job reply handed to the running game's transport: read, then passed to the handlers the boot
// registered (the service controller's sign-in and result handlers) and to listeners for the lotto,
// raffle and leaderboard replies, as their views register them.
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Runtime.h"
#include "service/NetManager.h"
#include "service/ServerController.h"

namespace {

// Reads every field of what reaches it, so the sanitizers see any value left unset.
struct Listener {
    size_t seen = 0;
    Engine::Result<> OnLotto(const Msg::LottoData& m) {
        seen += m.Number.size() + static_cast<size_t>(m.Timestamp) + static_cast<size_t>(m.RewardType) +
                static_cast<size_t>(m.RewardCount);
        return Engine::Ok();
    }
    Engine::Result<> OnWinner(const Msg::WinnerData& m) {
        seen += m.UserId.size() + m.Avatar.size() + m.UserName.size() + static_cast<size_t>(m.Coin);
        return Engine::Ok();
    }
    Engine::Result<> OnRanking(const Msg::Ranking& m) {
        for (const Msg::WinnerData& winner : m.Winners) (void)OnWinner(winner);
        return Engine::Ok();
    }
    Engine::Result<> OnRankingInfo(const Msg::RankingInfo& m) {
        seen += m.WinnerName.size() + static_cast<size_t>(m.Deadline);
        return Engine::Ok();
    }
};

TorviGame::NetManager* net = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    // The boot adds the transport and its controller over the first frames.
    Engine::Runtime& game = Fuzz::Game();
    for (int frame = 0; frame < 600 && !TorviGame::ServerController::Instance(); ++frame) game.Step();
    net = TorviGame::NetManager::Instance();
    if (!net || !TorviGame::ServerController::Instance())
        throw std::runtime_error("the boot added no transport");
    static Listener listener;
    net->AddHandler<Msg::LottoData>({&listener, &Listener::OnLotto});
    net->AddHandler<Msg::WinnerData>({&listener, &Listener::OnWinner});
    net->AddHandler<Msg::Ranking>({&listener, &Listener::OnRanking});
    net->AddHandler<Msg::RankingInfo>({&listener, &Listener::OnRankingInfo});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    net->DispatchReply(Fuzz::Text(data, size));
    Fuzz::EndRun();
    return 0;
}
