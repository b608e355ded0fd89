#pragma once
// GlimraWinRaffleView: the popup for raffle tickets won elsewhere (the wheel, the cards). It shows the
// raffle's prize, the tickets won and the total after crediting; "frame/ok" closes, the ad button
// "frame/ads" closes after a completed ad. It credits nothing: on exit it calls finishCallback with
// whether the ad was watched.
#include "ui/BaseView.h"

namespace Engine {
class Reflector;
}

class GlimraWinRaffleView : public TorviGame::BaseView {
public:
    static void Reflect(Engine::Reflector& r) { BaseView::Reflect(r); }
    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;

    bool watchAds = false;
};
