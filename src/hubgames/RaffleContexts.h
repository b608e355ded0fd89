#pragma once
// The raffle page's view contexts, each built from the hub's template field named beside it.
#include <functional>
#include <memory>
#include <string>

#include "hub/HubContexts.h"

namespace Engine {
class Sprite;
}
class GlimRaffleData;

// "buyRaffleViewPrefab": buying tickets of one raffle; `closeCallback` refreshes its item.
class GlimraBuyRaffleViewContext : public HubViewContext {
public:
    GlimraBuyRaffleViewContext(const HubHost& hub, GlimRaffleData& raffle,
                               std::function<void()> closeCallback)
        : HubViewContext(hub, "buyRaffleViewPrefab", false, std::move(closeCallback)), raffleData(&raffle) {}
    GlimRaffleData* raffleData;
};

// "freeRaffleViewPrefab": the lucky-light game for free tickets of one raffle.
class GlimraFreeRaffleViewContext : public HubViewContext {
public:
    GlimraFreeRaffleViewContext(const HubHost& hub, GlimRaffleData& raffle)
        : HubViewContext(hub, "freeRaffleViewPrefab"), raffleData(&raffle) {}
    GlimRaffleData* raffleData;
};

// "raffleWinnerViewPrefab": the drawn winner of a raffle.
class GlimraRaffleWinnerViewContext : public HubViewContext {
public:
    GlimraRaffleWinnerViewContext(const HubHost& hub, int32_t value, std::shared_ptr<Engine::Sprite> picture,
                                  std::string name)
        : HubViewContext(hub, "raffleWinnerViewPrefab"),
          raffleValue(value),
          sprite(std::move(picture)),
          userName(std::move(name)) {}
    int32_t raffleValue;
    std::shared_ptr<Engine::Sprite> sprite;
    std::string userName;
};
