#include "hub/ViewParts.h"

#include <charconv>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"

namespace ViewParts {

Engine::SceneObject* ObjectAt(const Engine::Transform* root, std::string_view path) {
    Engine::Transform* found = root ? root->Find(path) : nullptr;
    return found ? found->GetSceneObject() : nullptr;
}

Engine::Text* TextAt(const Engine::Transform* root, std::string_view path) {
    return ComponentAt<Engine::Text>(root, path);
}

Engine::Button* ButtonAt(const Engine::Transform* root, std::string_view path) {
    return ComponentAt<Engine::Button>(root, path);
}

Engine::InputField* InputAt(const Engine::Transform* root, std::string_view path) {
    return ComponentAt<Engine::InputField>(root, path);
}

void SetText(const Engine::Transform* root, std::string_view path, const std::string& text) {
    if (Engine::Text* label = TextAt(root, path)) label->SetText(text);
}

void SetShown(const Engine::Transform* root, std::string_view path, bool shown) {
    if (!root) return;
    if (Engine::Transform* found = root->Find(path)) found->GetSceneObject()->SetActive(shown);
}

bool OnClick(const Engine::Transform* root, std::string_view path, std::function<void()> action) {
    Engine::Button* button = ButtonAt(root, path);
    if (!button) return false;
    button->onClick.AddListener(std::move(action));
    return true;
}

std::string ShortestText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

void Tone(const std::string& name) {
    if (TorviGame::AudioManager* audio = TorviGame::AudioManager::Instance()) audio->PlayTone(name);
}

}  // namespace ViewParts
