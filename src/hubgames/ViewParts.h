#pragma once
// ViewParts: small lookups the hub games' pages and views share: a child's text, button or input by
// path under a root, shown or hidden. A path that the template lacks gives nullptr (or does nothing),
// so a page still works, without that part, on a template that is missing a child.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class Button;
class InputField;
class Text;
class Transform;
}  // namespace Engine

namespace ViewParts {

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
