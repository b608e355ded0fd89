#pragma once
// ViewParts: small lookups the hub's pages and views share: a child's component (text, button, input
// or any other) by path under a root, shown or hidden. A path that the template lacks gives nullptr (or does
// nothing), so a page still works, without that part, on a template that is missing a child.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {
class Button;
class InputField;
class Text;
}  // namespace Engine

namespace ViewParts {

// The component T on the object at `path` under `root` (the root itself for an empty path); nullptr
// when either is missing.
template <class T>
T* ComponentAt(const Engine::Transform* root, std::string_view path) {
    if (!root) return nullptr;
    Engine::Transform* found = path.empty() ? const_cast<Engine::Transform*>(root) : root->Find(path);
    return found ? found->GetSceneObject()->template GetComponent<T>() : nullptr;
}
// The object at `path` under `root`, or nullptr.
Engine::SceneObject* ObjectAt(const Engine::Transform* root, std::string_view path);
Engine::Text* TextAt(const Engine::Transform* root, std::string_view path);
Engine::Button* ButtonAt(const Engine::Transform* root, std::string_view path);
Engine::InputField* InputAt(const Engine::Transform* root, std::string_view path);
// Sets the text of the child's Text, when there is one.
void SetText(const Engine::Transform* root, std::string_view path, const std::string& text);
void SetShown(const Engine::Transform* root, std::string_view path, bool shown);
// Adds `action` to the child's button; returns false when it has none.
bool OnClick(const Engine::Transform* root, std::string_view path, std::function<void()> action);
// The shortest decimal text that reads back as `value` ("99.99", "150").
std::string ShortestText(float value);
// Plays one of the audio manager's tones (nothing before the boot added it).
void Tone(const std::string& name);

}  // namespace ViewParts
