/*
 * Announces newly won raffle tickets and reports how the player closed the popup. Both buttons
 * record their answer in watchAds and pop the view; OnExit then passes that answer to the
 * context's finishCallback.
 */
#include "hubgames/GlimraWinRaffleView.h"

#include "data/GameData.h"
#include "data/GlimRaffleData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "hub/ViewParts.h"
#include "hubgames/RaffleContexts.h"
#include "plugins/ButtonAds.h"
#include "ui/ContextManager.h"

void GlimraWinRaffleView::InitOnce(TorviGame::BaseContext* context) {
    Engine::Transform* root = GetTransform();
    ViewParts::OnClick(root, "frame/ok", [this] {
        ViewParts::Tone("button_click");
        watchAds = false;
        TorviGame::ContextManager::Instance()->Pop();
    });
    if (Engine::Transform* ads = root->Find("frame/ads"))
        if (auto* button = ads->GetSceneObject()->GetComponent<ButtonAds>())
            button->Init([this] {
                // Set before Pop, because OnExit hands the flag on when the view closes.
                watchAds = true;
                TorviGame::ContextManager::Instance()->Pop();
            });
    auto* own = dynamic_cast<GlimraWinRaffleViewContext*>(context);
    if (!own) return;
    auto& raffles = TorviGame::GameData::Instance()->glimRaffleDataDictionary;
    auto found = raffles.find(own->raffleId);
    if (found == raffles.end()) {
        Engine::Log::Warning("raffles: the ticket popup names no raffle \"" + own->raffleId + "\"");
        return;
    }
    const GlimRaffleData& raffle = *found->second;
    ViewParts::SetText(root, "frame/bg/raffle/Text", "WIN $" + std::to_string(raffle.value));
    ViewParts::SetText(root, "frame/count", "x" + std::to_string(own->raffleCount) + " " + raffle.name);
    // The total counts the new tickets on top of those held: 3 held and 2 won show 5. This view
    // only displays the sum and does not change the raffle's count.
    ViewParts::SetText(root, "frame/total", std::to_string(raffle.Count() + own->raffleCount));
}

void GlimraWinRaffleView::OnEnter(TorviGame::BaseContext* context) {
    BaseView::OnEnter(context);
    ViewParts::Tone("general_ui");
}

void GlimraWinRaffleView::OnExit(TorviGame::BaseContext* context) {
    auto* own = dynamic_cast<GlimraWinRaffleViewContext*>(context);
    BaseView::OnExit(context);
    // Runs before DestroySelf, while the view and its flag still exist.
    if (own && own->finishCallback) own->finishCallback(watchAds);
    DestroySelf();
}
