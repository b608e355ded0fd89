/*
 * Gives views their default enter and exit behaviour. The first enter does the setup and remembers
 * the mask in the view, while exit works from the passed context and a screen manager kept in a
 * world system, so views share that one registration.
 */
#include "ui/BaseView.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "ui/BaseContext.h"
#include "ui/TouchToCloseMask.h"

namespace TorviGame {
namespace {

constexpr const char* kLevelSceneName = "Ingame";

// The level's screen manager, which in-game views report to; one per world.
struct IngameScreen : Engine::WorldSystem {
    Engine::Ref<Engine::SceneObject> manager;
};

Engine::Ref<Engine::SceneObject>& IngameScreenManager() {
    return Engine::World::Running().Need<IngameScreen>().manager;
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
    // `alreadyInit` is set by now, so a template without a "mask" child is not searched again on
    // later enters.
    if (!found) return;
    mask = found->GetSceneObject();
    if (touchMaskToClose && !mask->GetComponent<TouchToCloseMask>()) mask->AddComponent<TouchToCloseMask>();
}

void BaseView::OnExit(BaseContext* context) {
    if (context && context->closeCallback) context->closeCallback();
    // A null context skips only the callback. The scene name is read after the callback has run.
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
