#pragma once
// GlimraRaffleWinnerView: the drawn winner: picture "frame/avatar/mask/Image", "Player <name>" at
// "frame/Text", the prize at "frame/money/Text"; "frame/ok" closes.
#include "ui/BaseView.h"

namespace Engine {
class Reflector;
}

class GlimraRaffleWinnerView : public TorviGame::BaseView {
public:
    static void Reflect(Engine::Reflector& r) { BaseView::Reflect(r); }
    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;
};
