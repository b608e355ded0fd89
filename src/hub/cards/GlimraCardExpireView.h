#pragma once
// GlimraCardExpireView: the small popup that tells how long the scratch card on top stays valid. It
// counts down once a second from the time it was opened with (shown while 0 or more); OK closes it.
// Children: "bg/time" (the time left), "bg/Btn_ok".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "hub/HubContexts.h"
#include "ui/BaseView.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

// "cardExpireViewPrefab": the time left on the scratch card on top.
class GlimraCardExpireViewContext : public HubViewContext {
public:
    GlimraCardExpireViewContext(const HubHost& hub, int leftSeconds)
        : HubViewContext(hub, "cardExpireViewPrefab"), leftSeconds(leftSeconds) {}
    int leftSeconds = 0;
};

class GlimraCardExpireView : public TorviGame::BaseView {
public:
    Engine::Ref<Engine::Button> okBtn;
    Engine::Ref<Engine::Text> timeText;
    int leftSeconds = 0;

    static void Reflect(Engine::Reflector& r) { BaseView::Reflect(r); }

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;
    void OnPause(TorviGame::BaseContext* context) override;
    void OnResume(TorviGame::BaseContext* context) override;

private:
    void ShowTime();
    Engine::RoutineHandle tick_;
};
