#pragma once
// GlimraHelpView: the hub's first-run help; "frame/play" plays "button_click" and closes it.
#include "hub/popups/HubPopupView.h"

class GlimraHelpView : public HubPopupView {
public:
    static void Reflect(Engine::Reflector& r) { HubPopupView::Reflect(r); }
    void InitOnce(TorviGame::BaseContext* context) override;
};
