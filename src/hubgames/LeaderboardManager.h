#pragma once
// LeaderboardManager: the hub's leaderboard part ("leaderboard" under the hub root): each hub visit
// starts the process's LeaderboardModel anew (Init) and it is ready once the model knows its period
// and top three. It shows nothing itself (the side panel opens the view); a Button on the part's own
// object, where a template gives it one, opens the view when ready.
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
