#pragma once
// ViewButtons: small helpers the home, shop and settings views share for their template children.
#include <functional>
#include <string>

namespace Engine {
class Button;
class SceneObject;
class Transform;
}  // namespace Engine

namespace ViewButtons {

// The Button at `path` under `root`; nullptr (with a warning naming the view) when there is none.
Engine::Button* Find(Engine::Transform* root, const char* path, const char* view);
// Makes a press of the button at `path` run `onClick`; false when there is no such button.
bool Wire(Engine::Transform* root, const char* path, const char* view, std::function<void()> onClick);
// Shows or hides the object at `path` under `root`, if it exists.
void Show(Engine::Transform* root, const char* path, bool shown);
// Plays the arcade's button click, when the level's sound player exists.
void ClickSound();

}  // namespace ViewButtons
