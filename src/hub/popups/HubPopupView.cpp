/*
 * Gives the hub's popups their shared life cycle and their access to template children by path.
 * The lookups build on each other: ButtonAt and TextAt go through ChildAt, and Wire and SetText go
 * through those, so a missing child ends as a warning and a null that the callers pass over.
 */
#include "hub/popups/HubPopupView.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"

void HubPopupView::Tone(const char* name) {
    if (auto* audio = TorviGame::AudioManager::Instance()) audio->PlayTone(name);
}

void HubPopupView::OnEnter(TorviGame::BaseContext* context) {
    BaseView::OnEnter(context);
    if (enterTone_) Tone(enterTone_);
}

void HubPopupView::OnExit(TorviGame::BaseContext* context) {
    BaseView::OnExit(context);
    DestroySelf();
}

void HubPopupView::OnPause(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(false);
}

void HubPopupView::OnResume(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(true);
}

Engine::Transform* HubPopupView::ChildAt(const char* path) const {
    Engine::Transform* found = GetTransform()->Find(path);
    if (!found)
        Engine::Log::Warning("the view \"" + Name() + "\" has no child \"" + path +
                             "\"; add it to the view's template");
    return found;
}

Engine::Button* HubPopupView::ButtonAt(const char* path) const {
    Engine::Transform* found = ChildAt(path);
    return found ? found->GetSceneObject()->GetComponent<Engine::Button>() : nullptr;
}

Engine::Text* HubPopupView::TextAt(const char* path) const {
    Engine::Transform* found = ChildAt(path);
    return found ? found->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
}

// Listeners add up: wiring the same path twice would run both actions on one press.
Engine::Button* HubPopupView::Wire(const char* path, std::function<void()> onClick) const {
    Engine::Button* button = ButtonAt(path);
    if (button) button->onClick.AddListener(std::move(onClick));
    return button;
}

// This looks the child up directly rather than through ChildAt, so hiding or showing an optional
// child that the template lacks gives no warning, however often it is called.
void HubPopupView::Show(const char* path, bool shown) const {
    if (Engine::Transform* found = GetTransform()->Find(path)) found->GetSceneObject()->SetActive(shown);
}

void HubPopupView::SetText(const char* path, std::string text) const {
    if (Engine::Text* label = TextAt(path)) label->SetText(std::move(text));
}
