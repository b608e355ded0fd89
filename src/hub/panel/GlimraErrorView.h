#pragma once
// GlimraErrorView: a server error code with the developer's contact address; several can be open at
// once (each push makes its own copy). "frame/close" plays "button_click" and closes it.
//
// Template children: "frame/code", "frame/email", "frame/close".
#include "hub/popups/HubPopupView.h"

class GlimraErrorView : public HubPopupView {
public:
    GlimraErrorView() : HubPopupView("ui_in") {}
    static void Reflect(Engine::Reflector& r) { HubPopupView::Reflect(r); }

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;
};
