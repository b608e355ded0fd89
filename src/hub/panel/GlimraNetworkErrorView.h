#pragma once
// GlimraNetworkErrorView: no answer from the network. "frame/retry" and "frame/quit" both play
// "button_click", close the popup and then run the context's retry action (once).
#include <memory>

#include "hub/popups/HubPopupView.h"

class GlimraNetworkErrorViewContext;

class GlimraNetworkErrorView : public HubPopupView {
public:
    GlimraNetworkErrorView() : HubPopupView("ui_in") {}
    static void Reflect(Engine::Reflector& r) { HubPopupView::Reflect(r); }

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;

private:
    void CloseAndRetry();
    std::shared_ptr<GlimraNetworkErrorViewContext> context_;
};
