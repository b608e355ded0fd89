#include "screens/HomeManager.h"

#include <memory>

#include "engine/core/App.h"
#include "plugins/PluginManager.h"
#include "screens/MoneyNoticeView.h"
#include "screens/ViewManager.h"
#include "ui/ContextManager.h"
#include "ui/UIManager.h"

void HomeManager::Awake() {
    ViewManager::Ensure();
    TorviGame::UIManager::Instance()->Init();
}

void HomeManager::Start() {
    Engine::App::SetTargetFrameRate(60);
    if (ViewManager* views = ViewManager::Instance()) views->OnLoadingSceneDone(ViewManager::kLevelScene);
    if (MoneyNoticeView::ShouldShow())
        TorviGame::ContextManager::Instance()->Push(std::make_shared<MoneyNoticeViewContext>());
    PluginManager::Instance()->ShowBanner();  // the level's banner; the home view's buttons sit above it
}
