/*
 * Slides a balloon in or out as rewarded ads become ready or run out, and opens the free-token
 * popup when it is pressed. The inStage flag holds the last known readiness: it sets the starting
 * height, decides whether a check has to move anything, and gates the press.
 */
#include "hub/popups/GlimraBalloon.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "hub/HubContexts.h"
#include "hub/popups/HubPopupView.h"
#include "plugins/PluginManager.h"
#include "ui/ContextManager.h"

void GlimraBalloon::Reflect(Engine::Reflector& r) {
    r.Field("inStage", &GlimraBalloon::inStage);
    r.Field("inY", &GlimraBalloon::inY);
    r.Field("outY", &GlimraBalloon::outY);
}

void GlimraBalloon::Awake() {
    if (auto* button = GetComponent<Engine::Button>())
        button->onClick.AddListener([this] { OnPress(); });
    else
        Engine::Log::Warning("the balloon \"" + Name() + "\" has no Button; it cannot be pressed");
    if (Engine::RectTransform* rect = Rect()) {
        glm::vec2 at = rect->AnchoredPosition();
        // Placed directly, without a tween, so the height matches the flag from the start.
        at.y = inStage ? inY : outY;
        rect->SetAnchoredPosition(at);
    }
}

void GlimraBalloon::OnEnable() {
    Check();
    Repeat(kCheckSeconds, kCheckSeconds, [this] { Check(); });
}

Engine::RectTransform* GlimraBalloon::Rect() const {
    return GetRectTransform();
}

void GlimraBalloon::Check() {
    const bool ready = PluginManager::Instance()->IsRewardedAdsReady();
    // Only a change starts a slide; an unchanged answer leaves a running one alone.
    if (ready == inStage) return;
    inStage = ready;
    if (Engine::RectTransform* rect = Rect()) {
        // Stops a slide still under way, so two tweens don't pull the height in opposite
        // directions.
        Engine::Tweens::Kill(rect);
        Engine::Tweens::AnchorPosY(rect, ready ? inY : outY, kSlideSeconds);
    }
}

void GlimraBalloon::OnPress() {
    HubPopupView::Tone("ball_click");
    // The flag flips when a slide begins, so a balloon still floating in can be pressed, while one
    // floating out only plays the tone.
    if (!inStage) return;
    if (HubHost* hub = HubHost::Find())
        TorviGame::ContextManager::Instance()->Push(std::make_shared<GlimraFreeTokenViewContext>(*hub));
}
