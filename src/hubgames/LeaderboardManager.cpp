/*
 * Connects the hub to the leaderboard model; Init has to run first, since it stores the host from
 * which OpenView builds the view's context.
 */
#include "hubgames/LeaderboardManager.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "hub/HubContexts.h"
#include "hub/ViewParts.h"
#include "hubgames/LeaderboardModel.h"
#include "ui/ContextManager.h"

void LeaderboardManager::Init(HubHost& host) {
    hub = &host;
    LeaderboardModel::Instance().Init();
    if (auto* button = GetSceneObject()->GetComponent<Engine::Button>())
        button->onClick.AddListener([this] {
            ViewParts::Tone("button_click");
            OpenView();
        });
}

bool LeaderboardManager::IsReady() const {
    return LeaderboardModel::Instance().IsReady();
}

bool LeaderboardManager::OpenView() {
    // A press before the model is ready still plays its tone, but pushes no view.
    if (!hub || !IsReady()) return false;
    TorviGame::ContextManager::Instance()->Push(std::make_shared<GlimraLeaderboardViewContext>(*hub));
    return true;
}
