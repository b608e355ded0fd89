#pragma once
// GlimraStartSceneManager: the root component of the hub's own start scene "StartScene" (`torvi --hub`),
// which runs the hub without the arcade. On its first frame it boots the framework; when the boot
// reports back it binds the view stack, adds the hub's server controller to the framework host (which
// switches the service to the hub's address and signs in) and wakes the attribution object. The
// controller's result codes open this scene's network-error view while it is up, and the hub's
// network-error and error views once the hub is. Then it
// loads the hub's content bundle from the address the settings give and checks that it is the bundle
// the settings name (content.hubBundleName), and loads its scene "GameScene". While the bundle and the
// scene load the spinner turns 20 degrees a frame and the label shows the highest progress seen, as a
// percentage rounded half to even.
//
// A bundle that cannot be had is logged once and the network-error view is offered, built from the
// template at `networkErrorViewPrefab`; its retry loads the bundle again. When that template cannot be
// found (it normally comes with the very bundle that failed) the scene's own "startview/retry" panel
// offers the retry instead. The same view answers a sign-in the service could not be reached for; its
// retry then signs in again. Causes that come while the view or panel is up join it: one retry runs
// them all.
//
// Children found by name: "startview/loading/load" (spinner), "startview/loading/progress" (label),
// "startview/notice" (its text may hold "{0}", replaced by the store's name), "startview/retry" with
// the button "startview/retry/Btn_retry". Template fields: "attributionObject",
// "networkErrorViewPrefab", "hubScene".
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class BundleLoad;
class Reflector;
class SceneLoad;
class SceneObject;
class Text;
class Transform;
}  // namespace Engine

class GlimraStartSceneManager : public Engine::Component {
public:
    static constexpr const char* kSceneName = "StartScene";
    static constexpr const char* kStoreName = "Google";

    static void Reflect(Engine::Reflector& r);
    // The start scene's manager while that scene is active, or nullptr.
    static GlimraStartSceneManager* Instance();

    void Start() override;
    void Update() override;
    // The boot's finish callback.
    void Init();

    // Loads the hub's bundle again after a failure (what the retry buttons run).
    void RetryBundle();
    // Offers the network-error view; `retry` is what its retry runs.
    void ShowNetworkError(std::function<void()> retry);

    // What the driver reports.
    bool Booted() const { return booted_; }
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    int FailuresLogged() const { return failuresLogged_; }
    bool RetryPanelShown() const;
    std::string ProgressLabelText() const;

    Engine::Ref<Engine::Transform> barTransform;
    Engine::Ref<Engine::Text> progressText, noticeText;
    Engine::Ref<Engine::SceneObject> attributionObject;
    std::string networkErrorViewPrefab = "Hub/Views/NetworkErrorView";
    std::string hubScene = "GameScene";
    std::shared_ptr<Engine::BundleLoad> download;
    std::shared_ptr<Engine::SceneLoad> async;
    float progress = 0.0f;

private:
    Engine::Routine LoadHub();
    void FailBundle(const std::string& reason);
    void ShowRetryPanel(bool shown);
    void AddServerController();

    Engine::RoutineHandle loading_;
    std::function<void()> panelRetry_;
    std::string failure_;
    int failuresLogged_ = 0;
    bool booted_ = false;
    bool shownLabel_ = false;
};
