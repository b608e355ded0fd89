#pragma once
// ViewManager: the UI root of the arcade side, a canvas object kept across scene loads. It holds the
// loading view, the in-game views and the top bar as plain children that it switches per scene
// (OnLoadingSceneDone), the popup root "UIRoot" of the view stack above them, and the wallet side of
// rewards (WalletCredits, FlyCoinController on the same object).
//
// Scene changes go through LoadScene: after the delay the target is kept here and the scene
// "Loading" opens, whose SceneLoader then loads the target in the background. Presses that ask for a
// load while one is pending start nothing new, so a burst of taps loads once.
//
// Lifetime: created from the template "View/ViewManager" by the first level scene (HomeManager) and
// kept for the process; there is never a second one. Main thread only.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Reflector;
class RectTransform;
}  // namespace Engine
class IngameViewController;
class LoadingViewController;
class TopViewController;

class ViewManager : public Engine::Component {
public:
    static constexpr const char* kTemplate = "View/ViewManager";
    static constexpr const char* kLoadingScene = "Loading";
    static constexpr const char* kLevelScene = "Ingame";

    static void Reflect(Engine::Reflector& r);
    // The manager kept across loads, or nullptr before the first level scene made it.
    static ViewManager* Instance();
    // The manager, made from its template (and kept across loads) when there is none yet.
    static ViewManager* Ensure();

    bool isHome = true;   // the home screen is up and the level only idles
    bool isBack = false;  // the level scene was reloaded to return to the home screen
    Engine::Ref<LoadingViewController> loadingViewControl;
    Engine::Ref<IngameViewController> ingameViewControl;
    Engine::Ref<TopViewController> topViewControl;

    LoadingViewController* GetLoadingViewController() const { return loadingViewControl.Get(); }
    IngameViewController* GetIngameViewController() const { return ingameViewControl.Get(); }
    TopViewController* GetTopViewController() const { return topViewControl.Get(); }

    // After `delay` seconds opens "Loading", which then loads `sceneName`. Ignored (with a note in the
    // log) while an earlier request has not reached its scene yet.
    void LoadScene(const std::string& sceneName, float delay);
    // The scene the loading scene is to open ("" when none was asked for).
    const std::string& TargetScene() const { return targetScene_; }
    // Switches the views for the scene that has just become active; every scene start calls it.
    void OnLoadingSceneDone(const std::string& sceneName);
    // Scene loads asked for through LoadScene and started (for the driver and the tests).
    int LoadsStarted() const { return loadsStarted_; }
    bool LoadPending() const { return loadPending_; }
    // The loading scene could not open its target: it falls back to the level scene with `message`.
    void OnTargetSceneFailed(const std::string& message);

    void PlayClickButtonSound();
    // Moves `rect` from `startPos` to `endPos` over `movingTime` s (quartic ease in and out), unless it
    // already stands at `endPos` to the whole reference pixel.
    static void MoveRect(Engine::RectTransform* rect, glm::vec2 startPos, glm::vec2 endPos, float movingTime);
    // Scales `rect` from (start, start) to (end, end) over `scalingTime` s, the same curve (z stays 1
    // so the rect keeps an invertible matrix for ray casts).
    static void ScaleRect(Engine::RectTransform* rect, float startScale, float endScale, float scalingTime);

    void Awake() override;

private:
    static Engine::Routine DelayedLoad(Engine::Ref<ViewManager> self, std::string sceneName, float delay);
    void FindViews();

    std::string targetScene_;
    bool loadPending_ = false;
    int loadsStarted_ = 0;
};
