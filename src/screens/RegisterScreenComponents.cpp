/*
 * Binds component classes to the string names by which templates and scenes refer to them, with
 * one Add call per type on the registry the caller passes in. Each string repeats its class name
 * exactly, unusual spellings such as CoinDisPlay included, so a rename on one side has to be
 * carried to the other and to the data that uses the name.
 */
#include "screens/RegisterScreenComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "screens/CoinDisPlay.h"
#include "screens/DollarsDisPlay.h"
#include "screens/EndGameViewController.h"
#include "screens/FlyCoinController.h"
#include "screens/HomeManager.h"
#include "screens/IngameViewController.h"
#include "screens/LoadingViewController.h"
#include "screens/MoneyNoticeView.h"
#include "screens/PlayingViewController.h"
#include "screens/ReviveViewController.h"
#include "screens/RewardPopups.h"
#include "screens/SceneLoader.h"
#include "screens/TopViewController.h"
#include "screens/ViewManager.h"
#include "screens/WalletCredits.h"

void RegisterScreenComponents(Engine::TypeRegistry& types) {
    types.Add<ViewManager>("ViewManager");
    types.Add<HomeManager>("HomeManager");
    types.Add<SceneLoader>("SceneLoader");
    types.Add<LoadingViewController>("LoadingViewController");
    types.Add<TopViewController>("TopViewController");
    types.Add<IngameViewController>("IngameViewController");
    types.Add<PlayingViewController>("PlayingViewController");
    types.Add<ReviveViewController>("ReviveViewController");
    types.Add<EndGameViewController>("EndGameViewController");
    types.Add<CoinDisPlay>("CoinDisPlay");
    types.Add<DollarsDisPlay>("DollarsDisPlay");
    types.Add<FlyCoinController>("FlyCoinController");
    types.Add<WalletCredits>("WalletCredits");
    // GetCoinsView and GetDollarsView both come from RewardPopups.h. Their common base
    // RewardPopupView has a pure virtual Answer and cannot be instantiated, so only the two
    // concrete popups have entries.
    types.Add<GetCoinsView>("GetCoinsView");
    types.Add<GetDollarsView>("GetDollarsView");
    types.Add<MoneyNoticeView>("MoneyNoticeView");
}
