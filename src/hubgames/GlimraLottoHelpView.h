#pragma once
// GlimraLottoHelpView: under "frame", the prize rows of the lotto ("rewards/<i>" texts: "$<dollar>" or
// "<token> tokens"), "play" to close and "not_show" (with the check mark "not_show/check") to keep the help
// from opening by itself; the choice is stored when the view closes.
#include "ui/BaseView.h"

namespace Engine {
class Reflector;
}

class GlimraLottoHelpView : public TorviGame::BaseView {
public:
    static void Reflect(Engine::Reflector& r) { BaseView::Reflect(r); }

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;
    void OnPause(TorviGame::BaseContext* context) override;
    void OnResume(TorviGame::BaseContext* context) override;

    bool NotShow() const { return notShow; }

private:
    bool notShow = false;
};
