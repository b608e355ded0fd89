/*
 * Fills the popup from its context on each entry. The code line is written only for an error
 * context, while the contact line comes from the game's configuration whatever the context is.
 */
#include "hub/panel/GlimraErrorView.h"

#include "framework/TorviGameData.h"
#include "hub/HubContexts.h"
#include "ui/ContextManager.h"

void GlimraErrorView::InitOnce(TorviGame::BaseContext*) {
    Wire("frame/close", [] {
        Tone("button_click");
        TorviGame::ContextManager::Instance()->Pop();
    });
}

void GlimraErrorView::OnEnter(TorviGame::BaseContext* context) {
    HubPopupView::OnEnter(context);
    if (auto* error = dynamic_cast<GlimraErrorViewContext*>(context))
        SetText("frame/code", "Error Code: " + error->errorCode);
    SetText("frame/email",
            "Contact Email: " + TorviGame::TorviGameData::Instance()->pluginManagerConfig.developerEmail);
}
