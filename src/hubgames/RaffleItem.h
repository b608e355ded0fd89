#pragma once
// RaffleItem: one raffle of the raffle page. Running, it shows the countdown to its drawing and a buy
// button; drawn (its claim timer ready), the reveal button, which shows the page's winner, claims the
// timer at once (the next period starts) and uses up the player's tickets.
//
// Children: "bg_normal", "bg_finish", "icon/reward", "icon/detail_normal", "icon/detail_finish",
// "icon/time", "detail/count", "detail/buy_btn", "detail/reveal_btn", "help".
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Reflector;
}
namespace TorviGame {
class ClaimTimerObject;
}
class GlimRaffleData;
class RaffleController;

class RaffleItem : public Engine::Component {
public:
    static void Reflect(Engine::Reflector&) {}
    // "DDd HHh MMm SSs".
    static std::string GetFormatTime(int64_t seconds);

    // Wires the buttons once; `page` owns the item.
    void Setup(RaffleController& page);
    void UpdateItem(int index);
    void RefreshRaffleStatus();
    void TimerTick();
    // The reveal button's action.
    void Reveal();

    int Index() const { return index; }
    bool IsFinish() const { return isFinish; }
    int64_t LeftSeconds() const { return leftSeconds; }
    GlimRaffleData* Data() const { return raffleData; }

private:
    Engine::Ref<RaffleController> page;
    int index = 0;
    GlimRaffleData* raffleData = nullptr;
    TorviGame::ClaimTimerObject* cto = nullptr;
    int64_t leftSeconds = 0;
    bool isFinish = false;
};
