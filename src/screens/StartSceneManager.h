#pragma once
// StartSceneManager: the root component of the start scene. On its first frame it boots the
// framework; when the boot reports back it loads "Ingame" in the background, wakes the attribution
// object and moves the player back to the first level of the current block of four. While the load
// runs it turns the spinner 20 degrees a frame and shows the highest progress seen as a percentage.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Reflector;
class SceneLoad;
class Text;
class Transform;
}  // namespace Engine

namespace TorviGame {

class StartSceneManager : public Engine::Component {
public:
    static void Reflect(Engine::Reflector& r);

    void Start() override;
    void Update() override;
    // The boot's finish callback.
    void Init();

    // The percentage label for a progress: round half to even, then "%".
    static std::string ProgressLabel(float progress);
    // The first stage of the block of four that holds `stage`.
    static int32_t BlockStart(int32_t stage) { return stage / 4 * 4; }

    Engine::Ref<Engine::Transform> barTransform;
    Engine::Ref<Engine::Text> progressText;
    std::shared_ptr<Engine::SceneLoad> async;
    float progress = 0.0f;
    Engine::Ref<Engine::SceneObject> attributionObject;
    std::string nextScene = "Ingame";
};

}  // namespace TorviGame
