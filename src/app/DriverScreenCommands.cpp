// The driver's screen commands: the arcade's UI root as the player sees it (which views are up, the
// top bar, the counters, icons in flight, credits still to land, scene loads). Buttons are pressed
// with the ordinary "tap" by path; the rewarded ads they show are ended with "ads".
#include <sstream>

#include "app/Driver.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/CoinDisPlay.h"
#include "screens/EndGameViewController.h"
#include "screens/FlyCoinController.h"
#include "screens/IngameViewController.h"
#include "screens/LoadingViewController.h"
#include "screens/PlayingViewController.h"
#include "screens/ReviveViewController.h"
#include "screens/TopViewController.h"
#include "screens/ViewManager.h"
#include "screens/WalletCredits.h"

using Json = Driver::Json;

namespace {

// An empty reference counts as not shown. The test is on the whole hierarchy, so a view that is
// switched on under a hidden parent also reads false.
template <class T>
bool Shown(const Engine::Ref<T>& view) {
    return view && view->GetSceneObject()->ActiveInHierarchy();
}
// Keeps a missing text apart from an empty one: the first gives null, the second "".
template <class T>
Json TextOf(const Engine::Ref<T>& text) {
    return text ? Json(text->GetText()) : Json(nullptr);
}

// The playing, revive and end views hang from the in-game controller. While that is absent they
// read false and their keys stay in the reply, so a test can read all five without checking for
// them.
Json ViewsOf(ViewManager& views) {
    Json reply;
    IngameViewController* ingame = views.GetIngameViewController();
    reply["loading"] = Shown(views.loadingViewControl);
    reply["top"] = Shown(views.topViewControl);
    reply["playing"] = ingame && Shown(ingame->playingViewControl);
    reply["revive"] = ingame && Shown(ingame->reviveViewControl);
    reply["end"] = ingame && Shown(ingame->endGameViewControl);
    return reply;
}

// Parts that do not exist are left out of the reply, not set to null: with no top bar there is no
// "topBar" key. The fields taken from the view manager itself are present in every reply.
Json ScreenState(ViewManager& views) {
    Json reply;
    // The object's address serves as its identity: a different text in a later reply means that
    // another UI root has taken over, for instance across a scene load.
    std::ostringstream id;
    id << static_cast<const void*>(&views);
    reply["viewManager"] = id.str();
    reply["scene"] = Engine::Scenes::ActiveName();
    reply["loadsStarted"] = views.LoadsStarted();
    reply["loadPending"] = views.LoadPending();
    reply["targetScene"] = views.TargetScene();
    reply["isHome"] = views.isHome;
    reply["isBack"] = views.isBack;
    reply["views"] = ViewsOf(views);
    if (LoadingViewController* loading = views.GetLoadingViewController())
        reply["loadingText"] = TextOf(loading->loadingTxt);
    if (TopViewController* top = views.GetTopViewController()) {
        Json levels = Json::array();
        for (auto& level : top->levels) levels.push_back(TextOf(level));
        reply["topBar"] = {{"first", TextOf(top->firstStage)},
                           {"last", TextOf(top->lastStage)},
                           {"levels", levels},
                           {"fill", top->progressBar ? top->progressBar->FillAmount() : 0.0f}};
    }
    // Counters are collected from the root's whole subtree, so there may be several, or none,
    // which gives an empty array.
    Json coins = Json::array();
    for (CoinDisPlay* counter : views.GetSceneObject()->GetComponentsInChildren<CoinDisPlay>())
        coins.push_back({{"text", TextOf(counter->coinText)}, {"rolling", counter->Rolling()}});
    reply["coinCounters"] = coins;
    if (IngameViewController* ingame = views.GetIngameViewController()) {
        // These details depend on the controller being there, not on the view being visible, so
        // they can also appear for a hidden view. Whether the player sees it is told by the entry
        // of the same name under "views".
        if (ReviveViewController* revive = ingame->reviveViewControl.Get())
            reply["revive"] = {
                {"countdownLeft", revive->countdownLeft},
                {"waitFill", revive->waitTimeImage ? revive->waitTimeImage->FillAmount() : 0.0f},
                {"declineScale", revive->closeReviveViewButtonTrans
                                     ? revive->closeReviveViewButtonTrans->LocalScale().x
                                     : 0.0f}};
        if (EndGameViewController* end = ingame->endGameViewControl.Get()) {
            // The button is found by its object name, so renaming it makes "back" read false. Only
            // its own switch is tested, not that of its parents.
            Engine::Transform* back = end->GetTransform()->Find("Back");
            reply["end"] = {{"result", TextOf(end->levelResultTxt)},
                            {"back", back && back->GetSceneObject()->ActiveSelf()}};
        }
        if (PlayingViewController* playing = ingame->playingViewControl.Get())
            reply["playing"] = {{"current", TextOf(playing->currentLevelTxt)},
                                {"next", TextOf(playing->nextLevelTxt)},
                                {"immortalCounting", playing->isCountingImmortalMode}};
    }
    if (FlyCoinController* fly = views.GetComponent<FlyCoinController>())
        reply["flying"] = {{"icons", fly->InFlight()}, {"bursts", fly->Bursts()}};
    if (WalletCredits* wallet = views.GetComponent<WalletCredits>())
        reply["creditsWaiting"] = wallet->Waiting();
    return reply;
}

// Lets the command end with a clear message in place of a null root; ScreenState takes a reference
// and relies on this check.
Engine::Result<ViewManager*> RequireViews() {
    ViewManager* views = ViewManager::Instance();
    if (!views) return Engine::Fail("the arcade's UI root is not up yet (no level scene has started)");
    return views;
}

}  // namespace

void AddScreenCommands(Driver& driver) {
    driver.Add("screens", [](const Json&, Json& reply) -> Engine::Result<> {
        // Merges the state's keys into the reply and so keeps other keys that are already there.
        reply.update(ScreenState(*TRY(RequireViews())));
        return Engine::Ok();
    });
}
