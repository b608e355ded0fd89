/*
 * Shows a raffle's winner from the values in its context: InitOnce copies them into the template
 * once, and OnExit destroys the view.
 */
#include "hubgames/GlimraRaffleWinnerView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "hub/ViewParts.h"
#include "hubgames/RaffleContexts.h"
#include "ui/ContextManager.h"

void GlimraRaffleWinnerView::InitOnce(TorviGame::BaseContext* context) {
    Engine::Transform* root = GetTransform();
    ViewParts::OnClick(root, "frame/ok", [] {
        ViewParts::Tone("button_click");
        TorviGame::ContextManager::Instance()->Pop();
    });
    auto* own = dynamic_cast<GlimraRaffleWinnerViewContext*>(context);
    // The close button is wired before this check, so a view opened with another kind of context
    // can still be closed; it then keeps the template's contents.
    if (!own) return;
    // Without a sprite in the context the template's own picture stays.
    if (Engine::Transform* picture = root->Find("frame/avatar/mask/Image"))
        if (auto* image = picture->GetSceneObject()->GetComponent<Engine::Image>(); image && own->sprite)
            image->SetSprite(own->sprite);
    ViewParts::SetText(root, "frame/Text", "Player " + own->userName);
    ViewParts::SetText(root, "frame/money/Text", std::to_string(own->raffleValue));
}

void GlimraRaffleWinnerView::OnEnter(TorviGame::BaseContext* context) {
    BaseView::OnEnter(context);
    ViewParts::Tone("ui_show");
}

void GlimraRaffleWinnerView::OnExit(TorviGame::BaseContext* context) {
    BaseView::OnExit(context);
    DestroySelf();
}
