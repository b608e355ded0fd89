#pragma once
// UiFixture: an engine with input, the UI system and the UI types installed, on a 540 x 960 screen
// (canvas 1080 x 1920 reference pixels at scale 0.5). Pointer helpers inject input and step a frame,
// so events go through the same path as a player's finger.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "support/EngineFixture.h"

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Screen::SetSize(540, 960);
        Engine::Input::Install(runtime->GetWorld());
        Engine::RegisterEngineUiComponents(runtime->Types());
        Engine::UiSystem::Install(runtime->GetWorld());
    }

    // A root canvas with the default scaler.
    static Engine::Canvas* MakeCanvas(const std::string& name = "Canvas") {
        auto* object = Engine::SceneObject::Create(name, nullptr, Engine::TransformKind::Rect);
        return object->AddComponent<Engine::Canvas>();
    }
    // A rect under `parent`, anchored at the parent's centre: `pos` is its centre offset and `size`
    // its size, in reference pixels.
    static Engine::SceneObject* MakeRect(Engine::Component* parent, const std::string& name, glm::vec2 pos,
                                         glm::vec2 size) {
        auto* object = Engine::SceneObject::Create(name, parent->GetTransform(), Engine::TransformKind::Rect);
        Engine::RectTransform* rect = object->GetRectTransform();
        rect->sizeDelta = size;
        rect->SetAnchoredPosition(pos);
        return object;
    }
    static Engine::Image* MakeImage(Engine::Component* parent, const std::string& name, glm::vec2 pos,
                                    glm::vec2 size) {
        return MakeRect(parent, name, pos, size)->AddComponent<Engine::Image>();
    }
    // An image with a button counting its clicks into `clicks`.
    static Engine::Button* MakeButton(Engine::Component* parent, const std::string& name, glm::vec2 pos,
                                      glm::vec2 size, int& clicks) {
        Engine::Image* image = MakeImage(parent, name, pos, size);
        auto* button = image->GetSceneObject()->AddComponent<Engine::Button>();
        button->onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    // Window pixels of a canvas point given relative to the screen centre in reference pixels.
    static glm::vec2 ScreenAt(glm::vec2 fromCentre) {
        return (glm::vec2(540.0f, 960.0f) + fromCentre) * 0.5f;
    }

    void Down(glm::vec2 screen) {
        Engine::Input::InjectPointer(Engine::PointerAction::Down, screen);
        Step();
    }
    void MoveTo(glm::vec2 screen) {
        Engine::Input::InjectPointer(Engine::PointerAction::Move, screen);
        Step();
    }
    void Up(glm::vec2 screen) {
        Engine::Input::InjectPointer(Engine::PointerAction::Up, screen);
        Step();
    }
    // Press and release within one frame.
    void Tap(glm::vec2 screen) {
        Engine::Input::InjectPointer(Engine::PointerAction::Down, screen);
        Engine::Input::InjectPointer(Engine::PointerAction::Up, screen);
        Step();
    }

    // What the canvases submit now.
    static Engine::CanvasDrawList Collect() {
        Engine::CanvasDrawList list;
        Engine::CanvasDrawList::Collect(list);
        return list;
    }
};
