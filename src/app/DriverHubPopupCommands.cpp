// The driver's commands for the hub's popups and side panel: the daily reward ladder as the player
// sees it (or, with the popup closed, as its claim timer stands), and the state of the prize popup,
// the free-token popup and balloon, the counters, the banner and the side panel. Their buttons are
// pressed with `tap` on the paths these replies give.
#include <string>

#include "app/Driver.h"
#include "data/GameData.h"
#include "data/GlimDailyRewardData.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "hub/panel/GlimraLeftPanelView.h"
#include "hub/popups/GlimraBalloon.h"
#include "hub/popups/GlimraBanner.h"
#include "hub/popups/GlimraCoinDisplay.h"
#include "hub/popups/GlimraDailyRewardView.h"
#include "hub/popups/GlimraFreeTokenView.h"
#include "hub/popups/GlimraMoneyDisplay.h"
#include "hub/popups/GlimraWinView.h"
#include "service/ClaimTimerHelper.h"
#include "ui/UIManager.h"

using Json = Driver::Json;
using Engine::Ok;
using Engine::Result;

namespace {

// The open view of type T under the view root, or nullptr.
template <class T>
T* OpenView() {
    Engine::Transform* root = TorviGame::UIManager::Instance()->Canvas();
    if (!root) return nullptr;
    // Looks at the direct children of the root and not deeper. A hidden view is returned too,
    // which is why ViewInfo reports "shown" separately.
    for (Engine::Transform* child : root->Children())
        if (T* view = child->GetSceneObject()->GetComponent<T>()) return view;
    return nullptr;
}

bool ShownAt(const Engine::Component& owner, const std::string& path) {
    Engine::Transform* t = owner.GetTransform()->Find(path);
    return t && t->GetSceneObject()->ActiveInHierarchy();
}

// Null means that the label is missing, "" that it is there but empty. Whether it is visible is
// not tested, so a hidden label still gives its text.
Json TextAt(const Engine::Component& owner, const std::string& path) {
    Engine::Transform* t = owner.GetTransform()->Find(path);
    auto* text = t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
    return text ? Json(text->GetText()) : Json(nullptr);
}

// The one component of type T in the active scene, hidden or shown (a hidden counter is still there).
template <class T>
T* FindShownOrHidden() {
    Engine::Scene* scene = Engine::Scenes::Active();
    if (!scene) return nullptr;
    // Searches the active scene alone, root by root, and returns the first match; the persistent
    // scene is not looked at.
    for (auto& root : scene->Roots())
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

// A null view becomes a JSON null. Callers that add keys return first in that case, since writing
// a key would turn the null into an object.
Json ViewInfo(const Engine::Component* view) {
    if (!view) return nullptr;
    Json info;
    info["path"] = Driver::PathOf(*view->GetSceneObject());
    info["shown"] = view->GetSceneObject()->ActiveInHierarchy();
    return info;
}

Result<> Daily(const Json&, Json& reply) {
    Json rewards = Json::array();
    // The ladder is filled in before the popup is looked for, so it is in the reply whether the
    // popup is open or closed.
    for (auto& row : TorviGame::GameData::Instance()->glimDailyRewardDataList) rewards.push_back(row->reward);
    reply["rewards"] = rewards;
    GlimraDailyRewardView* view = OpenView<GlimraDailyRewardView>();
    // Null here tells the reader that the values below come from the claim timer and not from the
    // popup.
    reply["view"] = ViewInfo(view);
    if (view) {
        reply["currentDay"] = view->currentDay;
        reply["ready"] = view->Ready();
        reply["leftSeconds"] = view->leftSeconds;
        reply["alerts"] = view->AlertCount();
        // A view that has no timer object yet reads as a streak of 0.
        reply["streak"] = view->cto ? view->cto->ContinuePeriods() : 0;
        Json buttons;
        // These flags say that a button is visible, not that it can be pressed.
        for (const char* name : {"ok", "ads", "quit"})
            buttons[name] = ShownAt(*view, std::string("frame/") + name);
        reply["buttons"] = buttons;
        reply["time"] = TextAt(*view, "frame/time");
        Json reached = Json::array();
        // The days count from 0, so the objects run from "day0" to one below kDays, and the array
        // index is the day.
        for (int i = 0; i < GlimraDailyRewardView::kDays; ++i)
            reached.push_back(ShownAt(*view, "frame/days/day" + std::to_string(i) + "/top"));
        reply["reached"] = reached;
        return Ok();
    }
    // The popup is closed: the timer as the popup would read it when it opens.
    TorviGame::ClaimTimerObject* timer =
        TorviGame::ClaimTimerHelper::Instance()->GetClaimTimer(GlimraDailyRewardView::kTimerName);
    if (!timer) return Engine::Fail("there is no claim timer \"daily_reward\"");
    // Refreshed before the reads, so the values below reflect the timer as it stands at this
    // request.
    timer->Refresh();
    // The streak runs on past the end of the ladder and the day wraps round. If kDays were 7, a
    // streak of 9 would give day 2, while "streak" would stay 9.
    reply["currentDay"] = timer->ContinuePeriods() % GlimraDailyRewardView::kDays;
    reply["ready"] = timer->IsReady();
    reply["leftSeconds"] = timer->GetTimeToClaim();
    reply["streak"] = timer->ContinuePeriods();
    // This shorter reply has no "alerts", "buttons", "time" or "reached", because those are read
    // from the popup itself.
    return Ok();
}

Json WinInfo() {
    GlimraWinView* view = OpenView<GlimraWinView>();
    Json info = ViewInfo(view);
    if (!view) return info;
    for (const char* part : {"win_token", "win_money", "win_raffle"}) {
        const std::string path = std::string("frame/content/") + part;
        // A prize that is not shown gives null even if its label still holds a number. A test can
        // therefore read any text here as a prize on display.
        info[part] = ShownAt(*view, path) ? TextAt(*view, path + "/count") : Json(nullptr);
    }
    // Unlike the prizes above, the buttons are plain true or false values.
    for (const char* button : {"got_it", "ok", "ads"})
        info[button] = ShownAt(*view, std::string("frame/") + button);
    info["ranking"] = ShownAt(*view, "frame/ranking") ? TextAt(*view, "frame/ranking/text") : Json(nullptr);
    return info;
}

Json PanelInfo() {
    GlimraLeftPanelView* view = OpenView<GlimraLeftPanelView>();
    Json info = ViewInfo(view);
    if (!view) return info;
    info["covered"] = view->Covered();
    Json entries;
    // The entries get an object of their own, which keeps their names apart from the panel's own
    // keys such as "name" and "id".
    for (const char* entry :
         {"home", "scratch", "spin", "lotto", "raffle", "redeem", "leaderboard", "quit", "privacy", "term"})
        entries[entry] = ShownAt(*view, std::string("left/") + entry);
    info["entries"] = entries;
    info["login"] = ShownAt(*view, "left/user/login");
    info["avatar"] = ShownAt(*view, "left/user/avatar");
    // The name, id and version are read whether visible or not, while "login" and "avatar" above
    // report visibility alone.
    info["name"] = TextAt(*view, "left/user/name");
    info["id"] = TextAt(*view, "left/user/id");
    info["version"] = TextAt(*view, "left/version");
    return info;
}

// An absent part is null in the reply and does not fail the request, so one call can describe any
// mix of open and closed parts.
Result<> Popups(const Json&, Json& reply) {
    reply["win"] = WinInfo();
    reply["freeToken"] = ViewInfo(OpenView<GlimraFreeTokenView>());
    reply["panel"] = PanelInfo();
    // The counters, the banner and the balloon are looked up in the active scene, unlike the views
    // above, which hang under the view root.
    GlimraCoinDisplay* coins = FindShownOrHidden<GlimraCoinDisplay>();
    reply["coin"] = coins ? Json{{"text", coins->Shown()}, {"counting", coins->Counting()}} : Json(nullptr);
    GlimraMoneyDisplay* money = FindShownOrHidden<GlimraMoneyDisplay>();
    if (money) {
        // A hidden counter still replies, with "shown" false; its text is null when no label is
        // set.
        reply["money"] = {{"shown", money->GetSceneObject()->ActiveInHierarchy()},
                          {"text", money->showText ? Json(money->showText->GetText()) : Json(nullptr)}};
    } else {
        reply["money"] = nullptr;
    }
    GlimraBanner* banner = FindShownOrHidden<GlimraBanner>();
    if (banner) {
        Engine::Transform* shown = banner->Shown();
        // "path" is the banner's own object, while "shown" is the name of the child on display, or
        // null when there is none.
        reply["banner"] = {{"path", Driver::PathOf(*banner->GetSceneObject())},
                           {"currentIndex", banner->currentIndex},
                           {"childCount", banner->childCount},
                           {"shown", shown ? Json(shown->GetSceneObject()->Name()) : Json(nullptr)}};
    } else {
        reply["banner"] = nullptr;
    }
    GlimraBalloon* balloon = FindShownOrHidden<GlimraBalloon>();
    reply["balloon"] =
        balloon ? Json{{"inStage", balloon->inStage}, {"path", Driver::PathOf(*balloon->GetSceneObject())}}
                : Json(nullptr);
    return Ok();
}

}  // namespace

// Neither command takes the runtime: they run no frames, so two requests in a row can describe the
// same moment of the game.
void AddHubPopupCommands(Driver& driver) {
    driver.Add("hub.daily", Daily);
    driver.Add("hub.popups", Popups);
}
