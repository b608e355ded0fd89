#include "screens/ViewButtons.h"

#include "arcade/SceneLookup.h"
#include "arcade/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace ViewButtons {

Engine::Button* Find(Engine::Transform* root, const char* path, const char* view) {
    Engine::Transform* t = root ? root->Find(path) : nullptr;
    auto* button = t ? t->GetSceneObject()->GetComponent<Engine::Button>() : nullptr;
    if (!button) Engine::Log::Warning(std::string("[") + view + "] no button at \"" + path + "\"");
    return button;
}

bool Wire(Engine::Transform* root, const char* path, const char* view, std::function<void()> onClick) {
    Engine::Button* button = Find(root, path, view);
    if (!button) return false;
    button->onClick.AddListener(std::move(onClick));
    return true;
}

void Show(Engine::Transform* root, const char* path, bool shown) {
    if (Engine::Transform* t = root ? root->Find(path) : nullptr) t->GetSceneObject()->SetActive(shown);
}

void ClickSound() {
    if (SoundManager* sounds = FindInActiveScene<SoundManager>()) sounds->PlayOneSound(sounds->button);
}

}  // namespace ViewButtons
