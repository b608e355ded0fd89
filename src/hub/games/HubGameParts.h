#pragma once
// HubGameParts: what the hub's wheel and reels share beyond the view lookups of hub/ViewParts.h:
// starting a credited fly-in on whichever object can still run it.
#include "engine/core/Component.h"

class HubHost;

namespace HubGameParts {

// Starts the hub's fly-in of `coins` tokens (or `dollars`) on `runner` when it is active, else on the
// hub. The hub credits the wallet once, at the end of the flight, even when the runner goes first.
// Without a live hub the amount is credited straight away, so an answered prize is never lost.
// The icons fly into `counter` when given (a view's own counter), else into the hub's top bar.
Engine::RoutineHandle FlyCoin(Engine::Component* runner, HubHost* hub, int coins,
                              Engine::Transform* counter = nullptr);
Engine::RoutineHandle FlyMoney(Engine::Component* runner, HubHost* hub, float dollars,
                               Engine::Transform* counter = nullptr);

}  // namespace HubGameParts
