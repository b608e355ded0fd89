/*
 * Carries the game through the loading scene: Start animates the text and reports the scene as up,
 * then LoadScene starts LoadTarget, which waits, picks the target and polls the load. Both
 * coroutines hold a Ref to the loader and stop once it is gone.
 */
#include "screens/SceneLoader.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "screens/LoadingViewController.h"
#include "screens/ViewManager.h"

namespace {
constexpr const char* kDots[] = {"loading.", "loading..", "loading..."};
}

void SceneLoader::Reflect(Engine::Reflector& r) {
    r.Field("loadingText", &SceneLoader::loadingText);
}

void SceneLoader::Start() {
    ViewManager* views = ViewManager::Instance();
    if (!loadingText && views && views->GetLoadingViewController())
        loadingText = views->GetLoadingViewController()->loadingTxt;
    StartRoutine(RunningText(this));
    if (views) views->OnLoadingSceneDone(ViewManager::kLoadingScene);
    // Without a loading view to start it (a broken template), the load still goes on to the target.
    if (!views || !views->GetLoadingViewController()) LoadScene(LoadingViewController::kFillSeconds + 0.1f);
}

Engine::Routine SceneLoader::RunningText(Engine::Ref<SceneLoader> self) {
    // The index runs 0, 1, 2 and back to 0, matching the three entries of kDots.
    for (int i = 0; self; i = (i + 1) % 3) {
        if (self->loadingText) self->loadingText->SetText(kDots[i]);
        co_await Engine::Wait(0.5f);
    }
}

void SceneLoader::LoadScene(float delay) {
    // loading_ is not cleared again, so one loader starts one load and further calls are ignored.
    if (loading_) return;
    loading_ = true;
    StartRoutine(LoadTarget(this, delay));
}

Engine::Routine SceneLoader::LoadTarget(Engine::Ref<SceneLoader> self, float delay) {
    co_await Engine::Wait(delay);
    if (!self) co_return;
    ViewManager* views = ViewManager::Instance();
    // The target is read after the delay, so a change made during the wait still counts.
    std::string target = views ? views->TargetScene() : std::string(ViewManager::kLevelScene);
    if (target.empty() || !Engine::Scenes::Exists(target)) {
        const std::string message = "The scene \"" + target + "\" could not be found; back to the level.";
        if (views) views->OnTargetSceneFailed(message);
        target = ViewManager::kLevelScene;
    }
    self->asyn = Engine::Scenes::LoadAsync(target);
    while (self && !self->asyn->IsDone()) {
        if (self->asyn->Failed()) break;
        co_await Engine::Wait(0.1f);
    }
    // The loader may have gone during the wait, so self is tested before asyn is read. Past this
    // line only a failed load remains.
    if (!self || !self->asyn->Failed()) co_return;
    if (views) views->OnTargetSceneFailed("The scene \"" + target + "\" failed to load; back to the level.");
    self->asyn = Engine::Scenes::LoadAsync(ViewManager::kLevelScene);
}
