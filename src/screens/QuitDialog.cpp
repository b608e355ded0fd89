/*
 * Connects the back key and the rating offer to the popup stack through callbacks. Install and
 * HookRateOffer only store functions; the work happens later, when the framework or the rating
 * manager calls them.
 */
#include "screens/QuitDialog.h"

#include "engine/core/App.h"
#include "framework/LTLocalization.h"
#include "framework/TorviGameFramework.h"
#include "plugins/PluginManager.h"
#include "plugins/RateManager.h"
#include "screens/HomeViewController.h"
#include "screens/RateUsPopupViewContext.h"
#include "screens/SimpleDialogView.h"
#include "screens/SimpleDialogViewContext.h"
#include "ui/ContextManager.h"

namespace QuitDialog {

void OnBackKey() {
    auto* views = TorviGame::ContextManager::Instance();
    // Without this check each further press of the back key would stack another quit dialog.
    if (SimpleDialogView::Exists()) {
        views->Pop();
        return;
    }
    PluginManager::Instance()->RequestInterstitial(AdsPosition::GameEnd);
    views->Push(std::make_shared<SimpleDialogViewContext>(TorviGame::LTLocalization::GetText(kMessageKey),
                                                          [] { Engine::App::Quit(0); }));
}

void Install() {
    TorviGame::TorviGameFramework::SetBackKeyHandler(OnBackKey);
}

void HookRateOffer() {
    RateManager* rate = RateManager::Instance();
    // The home view is looked up on each call, since it need not exist when the hook is set. A
    // game that is just starting from the home screen does not count as resting.
    rate->isResting = [] {
        HomeViewController* home = HomeViewController::Instance();
        return home && home->Shown() && !home->Starting() &&
               !TorviGame::ContextManager::Instance()->HaveActiveWindow();
    };
    rate->openRateView = [] {
        TorviGame::ContextManager::Instance()->Push(std::make_shared<RateUsPopupViewContext>());
    };
}

}  // namespace QuitDialog
