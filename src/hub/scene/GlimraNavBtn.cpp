/*
 * Drives one navigation button: a press plays a tone and passes the button's index to the live
 * hub, and Select and Deselect change its face and height.
 */
#include "hub/scene/GlimraNavBtn.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "framework/AudioManager.h"
#include "hub/HubHost.h"

void GlimraNavBtn::Init(int navIndex) {
    index = navIndex;
    frontObj = GetTransform()->Find("front");
    // A repeated Init changes the index without adding a second listener; the listener reads index
    // at the time of the press.
    if (wired) return;
    if (auto* button = GetSceneObject()->GetComponent<Engine::Button>()) {
        button->onClick.AddListener([this] {
            if (auto* audio = TorviGame::AudioManager::Instance()) audio->PlayTone("button_click");
            if (HubHost* hub = HubHost::Find()) hub->OnNavigateBtnClick(index);
        });
        wired = true;
    }
}

void GlimraNavBtn::Select() {
    selected = true;
    if (frontObj) frontObj->GetSceneObject()->SetActive(true);
    Place(true);
}

void GlimraNavBtn::Deselect() {
    selected = false;
    if (frontObj) frontObj->GetSceneObject()->SetActive(false);
    Place(false);
}

void GlimraNavBtn::Place(bool raised) {
    Engine::Transform* t = GetTransform();
    const glm::vec3 at = t->LocalPosition();
    // x is kept as the layout set it, while z is reset to 0.
    t->SetLocalPosition({at.x, raised ? kSelectedY : kDeselectedY, 0.0f});
}
