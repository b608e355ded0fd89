#include "screens/HomeManager.h"

#include <memory>

#include "engine/assets/BundleLoader.h"
#include "engine/assets/BundleSettings.h"
#include "engine/core/App.h"
#include "engine/core/World.h"
#include "plugins/PluginManager.h"
#include "plugins/RateManager.h"
#include "screens/MoneyNoticeView.h"
#include "screens/ViewManager.h"
#include "ui/ContextManager.h"
#include "ui/UIManager.h"

void HomeManager::Awake() {
    ViewManager::Ensure();
    TorviGame::UIManager::Instance()->Init();
}

void HomeManager::Start() {
    // Back from the hub: its bundle's files no longer shadow the game's.
    if (auto* bundles = Engine::World::Find<Engine::BundleLoader>()) bundles->Unload(Engine::HubBundleName());
    Engine::App::SetTargetFrameRate(60);
    if (ViewManager* views = ViewManager::Instance()) views->OnLoadingSceneDone(ViewManager::kLevelScene);
    if (MoneyNoticeView::ShouldShow())
        TorviGame::ContextManager::Instance()->Push(std::make_shared<MoneyNoticeViewContext>());
    RateManager::Instance()->PopRateView();   // opens once the home view is resting
    PluginManager::Instance()->ShowBanner();  // the level's banner; the home view's buttons sit above it
}
