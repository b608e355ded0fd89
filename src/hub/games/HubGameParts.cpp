/*
 * Starts the hub's coin or money fly-in on a component that is active in the scene, trying the
 * caller's runner first and the hub second. When neither can run it, the amount goes straight to
 * the wallet credits, or to the first profile if there are none.
 */
#include "hub/games/HubGameParts.h"

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/core/Log.h"
#include "hub/HubHost.h"
#include "screens/WalletCredits.h"

namespace HubGameParts {

namespace {
bool CanRun(const Engine::Component* component) {
    return component && component->GetSceneObject()->ActiveInHierarchy();
}

// Null means that neither object is active, which sends the caller to the direct credit.
Engine::Component* RunnerFor(Engine::Component* runner, HubHost* hub) {
    if (CanRun(runner)) return runner;
    if (CanRun(hub)) return hub;
    return nullptr;
}

Profile* Player() {
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    return profiles.empty() ? nullptr : profiles[0].get();
}
}  // namespace

Engine::RoutineHandle FlyCoin(Engine::Component* runner, HubHost* hub, int coins,
                              Engine::Transform* counter) {
    // The hub is tested before the runner because the routine itself comes from the hub: an active
    // runner without a hub has no flight to start.
    if (Engine::Component* on = hub ? RunnerFor(runner, hub) : nullptr)
        return on->StartRoutine(hub->FlyCoinTo(coins, counter));
    Engine::Log::Warning("a token prize is credited without its fly-in: the hub is gone");
    if (WalletCredits* credits = WalletCredits::Instance()) {
        credits->CreditCoins(coins, 0);
    } else if (Profile* player = Player()) {
        player->SetCoin(player->Coin() + coins);
    }
    return {};
}

Engine::RoutineHandle FlyMoney(Engine::Component* runner, HubHost* hub, float dollars,
                               Engine::Transform* counter) {
    if (Engine::Component* on = hub ? RunnerFor(runner, hub) : nullptr)
        return on->StartRoutine(hub->FlyMoneyTo(dollars, counter));
    Engine::Log::Warning("a dollar prize is credited without its fly-in: the hub is gone");
    if (WalletCredits* credits = WalletCredits::Instance()) {
        credits->CreditDollars(dollars, 0);
    } else if (Profile* player = Player()) {
        player->SetDollar(player->Dollar() + dollars);
    }
    return {};
}

}  // namespace HubGameParts
