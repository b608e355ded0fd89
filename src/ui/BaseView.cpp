/*
 * Supplies the default view lifecycle: one-time setup on enter, and on exit the close action
 * followed by the level's screen manager. That manager's reference is a single function static
 * shared by all views.
 */
#include "ui/BaseView.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "ui/BaseContext.h"
#include "ui/TouchToCloseMask.h"

namespace TorviGame {
namespace {

constexpr const char* kLevelSceneName = "Ingame";

Engine::Ref<Engine::SceneObject>& IngameScreenManager() {
    static Engine::Ref<Engine::SceneObject> screenManager;
    return screenManager;
}

}  // namespace

void BaseView::SetIngameScreenManager(Engine::SceneObject* screenManager) {
    IngameScreenManager() = screenManager;
}

void BaseView::OnEnter(BaseContext* context) {
    if (alreadyInit) return;
    InitOnce(context);
    alreadyInit = true;
    Engine::Transform* found = GetTransform()->Find("mask");
    if (!found) return;
    mask = found->GetSceneObject();
    // Tested first so that a mask already carrying the component from the template does not get a
    // second one.
    if (touchMaskToClose && !mask->GetComponent<TouchToCloseMask>()) mask->AddComponent<TouchToCloseMask>();
}

void BaseView::OnExit(BaseContext* context) {
    // Calling an empty std::function throws, hence the test; a null context is accepted too.
    if (context && context->closeCallback) context->closeCallback();
    if (Engine::Scenes::ActiveName() == kLevelSceneName)
        if (Engine::SceneObject* screenManager = IngameScreenManager().Get()) screenManager->SetActive(true);
}

void BaseView::OnPause(BaseContext*) {}
void BaseView::OnResume(BaseContext*) {}
void BaseView::InitOnce(BaseContext*) {}

void BaseView::DestroySelf() {
    Engine::SceneObject::Destroy(GetSceneObject());
}

}  // namespace TorviGame
