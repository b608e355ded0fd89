/*
 * Shows a remaining time that the view counts down by itself. InitOnce finds the parts, OnEnter
 * takes the seconds from its context and starts a one-second routine, and ShowTime writes the
 * result. Leaving destroys the view, while pausing only hides it.
 */
#include "hub/cards/GlimraCardExpireView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "framework/Utility.h"
#include "ui/ContextManager.h"

namespace {
void PlayTone(const char* tone) {
    if (auto* audio = TorviGame::AudioManager::Instance()) audio->PlayTone(tone);
}
}  // namespace

void GlimraCardExpireView::InitOnce(TorviGame::BaseContext* context) {
    BaseView::InitOnce(context);
    if (Engine::Transform* t = GetTransform()->Find("bg/time"))
        timeText = t->GetSceneObject()->GetComponent<Engine::Text>();
    if (Engine::Transform* t = GetTransform()->Find("bg/Btn_ok"))
        okBtn = t->GetSceneObject()->GetComponent<Engine::Button>();
    if (okBtn)
        okBtn->onClick.AddListener([] {
            PlayTone("button_click");
            TorviGame::ContextManager::Instance()->Pop();
        });
}

void GlimraCardExpireView::OnEnter(TorviGame::BaseContext* context) {
    BaseView::OnEnter(context);
    if (auto* expire = dynamic_cast<GlimraCardExpireViewContext*>(context)) leftSeconds = expire->leftSeconds;
    ShowTime();
    // The guard keeps one routine per view: with two running, the count would drop by two each
    // second.
    if (!tick_.IsRunning())
        tick_ = Repeat(1.0f, 1.0f, [this] {
            --leftSeconds;
            ShowTime();
        });
    PlayTone("ui_in");
}

void GlimraCardExpireView::ShowTime() {
    // The count goes on falling past zero, but a negative value is not written, so after 0 the
    // text stands still.
    if (timeText && leftSeconds >= 0) timeText->SetText(TorviGame::Utility::GetFormatTime(leftSeconds));
}

void GlimraCardExpireView::OnExit(TorviGame::BaseContext* context) {
    BaseView::OnExit(context);
    DestroySelf();
}

void GlimraCardExpireView::OnPause(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(false);
}

void GlimraCardExpireView::OnResume(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(true);
}
