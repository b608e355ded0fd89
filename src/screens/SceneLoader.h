#pragma once
// SceneLoader: the root component of the scene "Loading". On start it tells the UI root that the
// loading scene is up (which shows the loading view) and runs the text "loading." / ".." / "..."
// every half second. LoadScene(delay), called by the loading view, waits the delay and then loads
// the UI root's target scene in the background, checking every 0.1 s until it is active.
//
// A target that does not exist or fails to build is not left hanging on the loading screen: the
// level scene "Ingame" is loaded instead and the player is told why.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Reflector;
class SceneLoad;
class Text;
}  // namespace Engine

class SceneLoader : public Engine::Component {
public:
    static void Reflect(Engine::Reflector& r);

    Engine::Ref<Engine::Text> loadingText;  // the running text; the loading view's text when unset
    std::shared_ptr<Engine::SceneLoad> asyn;

    void LoadScene(float delay);
    void Start() override;

private:
    static Engine::Routine RunningText(Engine::Ref<SceneLoader> self);
    static Engine::Routine LoadTarget(Engine::Ref<SceneLoader> self, float delay);
    bool loading_ = false;
};
