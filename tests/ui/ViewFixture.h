#pragma once
// ViewFixture: an engine with the UI and view types, a scene whose view root "UIRoot" (a canvas) is bound by
// UIManager::Init, and RecordingView, a view that follows the game's view convention (hide on pause,
// show on resume, destroy itself on exit) and writes every lifecycle call to `calls` as
// "<view name>#<serial>:<operation>", the serial telling apart copies of one view.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTypes.h"
#include "support/EngineFixture.h"
#include "ui/BaseContext.h"
#include "ui/BaseView.h"
#include "ui/ContextManager.h"
#include "ui/RegisterUiComponents.h"
#include "ui/UIManager.h"

namespace views_test {

inline std::vector<std::string> calls;
inline int nextSerial = 1;

class RecordingView : public TorviGame::BaseView {
public:
    int serial = nextSerial++;

    void OnEnter(TorviGame::BaseContext* context) override {
        BaseView::OnEnter(context);
        Record("Enter");
    }
    void OnExit(TorviGame::BaseContext* context) override {
        BaseView::OnExit(context);
        Record("Exit");
        DestroySelf();
    }
    void OnPause(TorviGame::BaseContext*) override {
        Record("Pause");
        GetSceneObject()->SetActive(false);
    }
    void OnResume(TorviGame::BaseContext*) override {
        Record("Resume");
        GetSceneObject()->SetActive(true);
    }
    void InitOnce(TorviGame::BaseContext*) override { Record("InitOnce"); }

private:
    void Record(const char* operation) {
        calls.push_back(Name() + "#" + std::to_string(serial) + ":" + operation);
    }
};

// A view template at "View/<name>" with a RecordingView and, when asked, a "mask" child.
inline std::string ViewJson(const std::string& name, bool touchMaskToClose = false) {
    return R"({ "name": ")" + name +
           R"(", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
  "components": [ { "type": "RecordingView", "touchMaskToClose": )" +
           (touchMaskToClose ? "true" : "false") + R"( } ],
  "children": [ { "name": "mask", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] } } ] })";
}

class ViewFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterEngineUiComponents(runtime->Types());
        RegisterUiComponents(runtime->Types());
        runtime->Types().Add<RecordingView>("RecordingView");
        calls.clear();
        nextSerial = 1;
        Engine::SceneObject::Create("UIRoot", nullptr, Engine::TransformKind::Rect)
            ->AddComponent<Engine::Canvas>();
        TorviGame::UIManager::Instance()->Init();
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    // A context of the path-based view "View/<name>".
    static std::shared_ptr<TorviGame::BaseContext> Context(const std::string& name,
                                                           std::function<void()> closeCallback = {}) {
        return std::make_shared<TorviGame::BaseContext>(TorviGame::UIType("View/" + name),
                                                        std::move(closeCallback));
    }
    TorviGame::ContextManager& Stack() { return *TorviGame::ContextManager::Instance(); }
    Engine::Transform* Root() { return TorviGame::UIManager::Instance()->Canvas(); }
};

using Calls = std::vector<std::string>;

}  // namespace views_test
