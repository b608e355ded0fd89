/*
 * Presents a prize and reports back how the player left the popup. OnEnter copies multipleAble
 * from the context and fills in the prizes and the ranking. The buttons and the ad all go through
 * Close, which stores the choice in watchAds and pops; OnExit then turns that choice into the
 * callback's answer. closing_ guards the pop and answered_ guards the answer.
 */
#include "hub/popups/GlimraWinView.h"

#include <string>

#include "data/GameData.h"
#include "data/GlimLeaderboardData.h"
#include "data/GlimRaffleData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "hub/HubContexts.h"
#include "screens/MoneyText.h"
#include "screens/RewardedAds.h"
#include "ui/ContextManager.h"

void GlimraWinView::InitOnce(TorviGame::BaseContext*) {
    Wire("frame/got_it", [this] {
        Tone("button_click");
        Close(false);
    });
    Wire("frame/ok", [this] {
        Tone("button_click");
        Close(false);
    });
    if (Engine::Transform* ads = ChildAt("frame/ads"))
        RewardedAds::InitButton(ads->GetSceneObject(), [self = Engine::Ref<GlimraWinView>(this)] {
            // The flag is read when the ad's callback arrives, because this wiring is done without
            // looking at the context.
            if (self && self->multipleAble_) self->Close(true);
        });
}

void GlimraWinView::OnEnter(TorviGame::BaseContext* context) {
    HubPopupView::OnEnter(context);
    auto* win = dynamic_cast<GlimraWinViewContext*>(context);
    if (!win) return;
    multipleAble_ = win->multipleAble;
    ShowPrize(*win);
    Show("frame/got_it", !multipleAble_);
    Show("frame/ads", multipleAble_);
    Show("frame/ok", multipleAble_);
    ShowRanking();
}

void GlimraWinView::ShowPrize(const GlimraWinViewContext& win) {
    Show("frame/content/win_token", win.tokenCount > 0);
    if (win.tokenCount > 0) SetText("frame/content/win_token/count", std::to_string(win.tokenCount));
    Show("frame/content/win_money", win.moneyValue > 0);
    if (win.moneyValue > 0) SetText("frame/content/win_money/count", DollarText(win.moneyValue));
    Show("frame/content/win_raffle", !win.raffleId.empty());
    if (win.raffleId.empty()) return;
    const auto& raffles = TorviGame::GameData::Instance()->glimRaffleDataDictionary;
    auto found = raffles.find(win.raffleId);
    // A raffle id that the table does not know is shown as it is, for example "x3 " followed by
    // the id.
    const std::string name = found != raffles.end() ? found->second->name : win.raffleId;
    SetText("frame/content/win_raffle/count", "x" + std::to_string(win.raffleCount) + " " + name);
}

void GlimraWinView::ShowRanking() {
    const auto& rows = TorviGame::GameData::Instance()->glimLeaderboardDataList;
    // An empty table gives 0, which ShowsRanking rejects, so the ranking is hidden.
    const int32_t ranking = rows.empty() ? 0 : rows.front()->CurrentRanking();
    Show("frame/ranking", ShowsRanking(ranking));
    if (ShowsRanking(ranking)) SetText("frame/ranking/text", std::to_string(ranking));
}

void GlimraWinView::Close(bool watched) {
    // A second press would pop whatever view lies beneath this one.
    if (closing_) return;
    closing_ = true;
    // Set before the pop, because OnExit reads it to form the answer.
    watchAds = watched;
    TorviGame::ContextManager::Instance()->Pop();
}

// The answer is given once, on exit, whatever closed the popup.
void GlimraWinView::OnExit(TorviGame::BaseContext* context) {
    HubPopupView::OnExit(context);
    if (answered_) return;
    answered_ = true;
    // Both flags are needed, so a popup without the ad offer answers false even if watchAds was
    // set from outside.
    const bool watched = watchAds && multipleAble_;
    if (auto* win = dynamic_cast<GlimraWinViewContext*>(context); win && win->finishCallback)
        win->finishCallback(watched);
    if (!watched) RewardedAds::RequestPopupInterstitial();
}
