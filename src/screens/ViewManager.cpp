#include "screens/ViewManager.h"

#include <cmath>

#include "arcade/SceneLookup.h"
#include "arcade/ServicesManager.h"
#include "arcade/SoundManager.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toast.h"
#include "screens/IngameViewController.h"
#include "screens/LoadingViewController.h"
#include "screens/TopViewController.h"

namespace {
constexpr Engine::Ease kRectEase = Engine::Ease::InOutQuart;

template <class T>
void Show(const Engine::Ref<T>& view, bool shown) {
    if (view) view->GetSceneObject()->SetActive(shown);
}
}  // namespace

void ViewManager::Reflect(Engine::Reflector& r) {
    r.Field("isHome", &ViewManager::isHome);
    r.Field("loadingViewControl", &ViewManager::loadingViewControl);
    r.Field("ingameViewControl", &ViewManager::ingameViewControl);
    r.Field("topViewControl", &ViewManager::topViewControl);
}

ViewManager* ViewManager::Instance() {
    Engine::Scene* kept = Engine::Scenes::Persistent();
    if (!kept) return nullptr;
    for (auto& root : kept->Roots())
        if (auto* manager = root->GetComponent<ViewManager>(); manager && !root->IsDestroyRequested())
            return manager;
    return nullptr;
}

ViewManager* ViewManager::Ensure() {
    if (ViewManager* existing = Instance()) return existing;
    Engine::SceneObject* made = Engine::Instantiate(kTemplate);
    ViewManager* manager = made ? made->GetComponent<ViewManager>() : nullptr;
    if (!manager) {
        Engine::Log::Error(std::string("the arcade's UI root could not be made: the template \"") +
                           kTemplate +
                           "\" is missing or has no ViewManager; the level runs without its screens");
        if (made) Engine::SceneObject::Destroy(made);
        return nullptr;
    }
    Engine::Scenes::DontDestroyOnLoad(made);
    return manager;
}

void ViewManager::Awake() {
    FindViews();
}

// Views not set in the template are found among the children by their component.
void ViewManager::FindViews() {
    Engine::SceneObject* self = GetSceneObject();
    if (!loadingViewControl) loadingViewControl = self->GetComponentInChildren<LoadingViewController>(true);
    if (!ingameViewControl) ingameViewControl = self->GetComponentInChildren<IngameViewController>(true);
    if (!topViewControl) topViewControl = self->GetComponentInChildren<TopViewController>(true);
}

void ViewManager::LoadScene(const std::string& sceneName, float delay) {
    if (loadPending_) {
        Engine::Log::Info("a scene load is already on its way; the request for \"" + sceneName +
                          "\" is dropped");
        return;
    }
    loadPending_ = true;
    StartRoutine(DelayedLoad(this, sceneName, delay));
}

Engine::Routine ViewManager::DelayedLoad(Engine::Ref<ViewManager> self, std::string sceneName, float delay) {
    if (delay > 0) co_await Engine::Wait(delay);
    if (!self) co_return;
    self->targetScene_ = std::move(sceneName);
    ++self->loadsStarted_;
    Engine::Scenes::Load(kLoadingScene);
}

void ViewManager::OnTargetSceneFailed(const std::string& message) {
    Engine::Log::Error(message);
    Engine::Toast::Show(message);
    targetScene_ = kLevelScene;
}

void ViewManager::OnLoadingSceneDone(const std::string& sceneName) {
    if (sceneName != kLoadingScene) loadPending_ = false;
    if (sceneName == kLoadingScene) {
        Show(ingameViewControl, false);
        Show(topViewControl, false);
        Show(loadingViewControl, true);
        if (loadingViewControl) loadingViewControl->OnShow();
    } else if (sceneName == kLevelScene) {
        Show(loadingViewControl, false);
        Show(ingameViewControl, true);
        if (ingameViewControl) ingameViewControl->OnShow();
        Show(topViewControl, true);
        if (topViewControl) topViewControl->OnShow();
    } else if (sceneName == "Home") {
        Show(loadingViewControl, false);
        Show(ingameViewControl, false);
        if (topViewControl) topViewControl->OnShow();
        Show(topViewControl, true);
    } else if (sceneName == "GameScene") {
        Show(loadingViewControl, false);
    }
}

void ViewManager::PlayClickButtonSound() {
    ServicesManager* services = ServicesManager::Instance();
    if (SoundManager* sounds = services ? services->GetSoundManager() : nullptr)
        sounds->PlayOneSound(sounds->button);
}

void ViewManager::MoveRect(Engine::RectTransform* rect, glm::vec2 startPos, glm::vec2 endPos,
                           float movingTime) {
    if (!rect) return;
    const glm::vec2 now = rect->AnchoredPosition();
    if (std::round(now.x) == std::round(endPos.x) && std::round(now.y) == std::round(endPos.y)) return;
    rect->SetAnchoredPosition(startPos);
    Engine::Tweens::AnchorPos(rect, endPos, movingTime)->SetEase(kRectEase);
}

void ViewManager::ScaleRect(Engine::RectTransform* rect, float startScale, float endScale,
                            float scalingTime) {
    if (!rect) return;
    rect->SetLocalScale({startScale, startScale, 1.0f});
    Engine::Tweens::Scale(rect, glm::vec3(endScale, endScale, 1.0f), scalingTime)->SetEase(kRectEase);
}
