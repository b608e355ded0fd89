#pragma once
// LeaderboardManager: the hub's leaderboard part ("leaderboard" under the hub root): each hub visit
// starts the process's LeaderboardModel anew (Init) and it is ready once the model knows its period
// and top three. Its button (the part's own Button) opens the leaderboard view when ready.
#include "engine/core/Ref.h"
#include "hub/HubHost.h"

namespace Engine {
class Reflector;
}

class LeaderboardManager : public HubPart {
public:
    static void Reflect(Engine::Reflector&) {}

    void Init(HubHost& hub) override;
    bool IsReady() const override;
    // Opens the view when the model is ready; false otherwise.
    bool OpenView();

private:
    Engine::Ref<HubHost> hub;
};
