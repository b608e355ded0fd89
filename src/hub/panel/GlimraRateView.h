#pragma once
// GlimraRateView: the rating popup: "frame/rate" opens the store's rating page, "frame/later" closes;
// both play "button_click".
#include "hub/popups/HubPopupView.h"

class GlimraRateView : public HubPopupView {
public:
    static void Reflect(Engine::Reflector& r) { HubPopupView::Reflect(r); }
    void InitOnce(TorviGame::BaseContext* context) override;
};
