/*
 * Boots the framework, fetches the hub's bundle and starts its scene, with a retry offered on
 * failure. Start binds the scene's children and hands Init to the framework as its finish
 * callback; Init adds the server controller and runs LoadHub as a routine. LoadHub leaves its
 * state in download and async, which Update polls for the spinner, the label and a failed scene
 * load. Bundle failures go through FailBundle to ShowNetworkError, whose retry leads back to
 * RetryBundle; sign-in failures reach the same view through the controller's opener.
 */
#include "hub/start/GlimraStartSceneManager.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "arcade/SceneLookup.h"
#include "engine/assets/BundleLoader.h"
#include "engine/assets/BundleSettings.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/TorviGameFramework.h"
#include "hub/HubContexts.h"
#include "screens/StartSceneManager.h"
#include "service/GlimraServerController.h"
#include "ui/ContextManager.h"
#include "ui/UIManager.h"

namespace {
// Applied once per Update while something loads, so a full turn takes 18 updates whatever their
// length.
constexpr float kSpinDegreesPerFrame = 20.0f;

Engine::Text* TextAt(Engine::Transform* root, const char* path) {
    Engine::Transform* t = root->Find(path);
    return t ? t->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
}

// "{0}" in `format` becomes `argument`; nothing else in the text is read as a format.
std::string ReplaceArgumentZero(std::string format, const std::string& argument) {
    // The search resumes after the inserted text, so an argument that itself holds "{0}" is not
    // expanded again and the loop ends. "A {0} B {0}" with "x" gives "A x B x".
    for (size_t at = format.find("{0}"); at != std::string::npos;
         at = format.find("{0}", at + argument.size()))
        format.replace(at, 3, argument);
    return format;
}
}  // namespace

void GlimraStartSceneManager::Reflect(Engine::Reflector& r) {
    r.Field("attributionObject", &GlimraStartSceneManager::attributionObject);
    r.Field("networkErrorViewPrefab", &GlimraStartSceneManager::networkErrorViewPrefab);
    r.Field("hubScene", &GlimraStartSceneManager::hubScene);
}

GlimraStartSceneManager* GlimraStartSceneManager::Instance() {
    return FindInActiveScene<GlimraStartSceneManager>();
}

void GlimraStartSceneManager::Start() {
    Engine::Transform* self = GetTransform();
    barTransform = self->Find("startview/loading/load");
    progressText = TextAt(self, "startview/loading/progress");
    noticeText = TextAt(self, "startview/notice");
    if (noticeText) noticeText->SetText(ReplaceArgumentZero(noticeText->GetText(), kStoreName));
    ShowRetryPanel(false);
    if (Engine::Transform* retry = self->Find("startview/retry/Btn_retry"))
        if (auto* button = retry->GetSceneObject()->GetComponent<Engine::Button>())
            button->onClick.AddListener([self = Engine::Ref<GlimraStartSceneManager>(this)] {
                if (!self) return;
                self->ShowRetryPanel(false);
                // The stored retries are moved out and the member emptied before they run, because
                // a retry that fails at once can call ShowNetworkError, which stores a new one
                // here.
                auto retries = std::move(self->panelRetry_);
                self->panelRetry_ = {};
                if (retries) retries();
            });
    TorviGame::TorviGameFramework::Instance()->Init([self = Engine::Ref<GlimraStartSceneManager>(this)] {
        if (self) self->Init();
    });
}

void GlimraStartSceneManager::Init() {
    booted_ = true;
    TorviGame::UIManager::Instance()->Init();
    AddServerController();
    loading_ = StartRoutine(LoadHub());
    if (attributionObject) attributionObject->SetActive(true);
}

// The hub's controller lives with the framework host for the rest of the run; a start scene shown again
// (a retry after a restart of the scene) reuses it.
void GlimraStartSceneManager::AddServerController() {
    auto* controller = TorviGame::GlimraServerController::Instance();
    if (!controller)
        controller = TorviGame::TorviGameFramework::Instance()
                         ->GetSceneObject()
                         ->AddComponent<TorviGame::GlimraServerController>();
    // The opener captures nothing and looks up the start scene and the hub at each call, because
    // the controller outlives this scene.
    controller->SetErrorViewOpener(
        [](TorviGame::GlimraErrorView view, const std::string& code, std::function<void()> retry) {
            using View = TorviGame::GlimraErrorView;
            auto* contexts = TorviGame::ContextManager::Instance();
            GlimraStartSceneManager* start = Instance();
            HubHost* hub = HubHost::Find();
            // A sign-in retry is shown only by the start scene; without it the request ends in the
            // warning below, even when the hub is up.
            if (view == View::NetworkErrorRetrySignIn && start)
                return start->ShowNetworkError(std::move(retry));
            if (view == View::NetworkError && hub)
                return contexts->Push(std::make_shared<GlimraNetworkErrorViewContext>(*hub, [] {}));
            if (view == View::ErrorCode && hub)
                return contexts->Push(std::make_shared<GlimraErrorViewContext>(*hub, code));
            if (view != View::None)
                Engine::Log::Warning("hub: the service answered " + code + " where no hub view can show it");
        });
    controller->Init({});
}

Engine::Routine GlimraStartSceneManager::LoadHub() {
    failure_.clear();
    progress = 0.0f;
    shownLabel_ = false;
    auto* bundles = Engine::World::Find<Engine::BundleLoader>();
    if (!bundles) {
        FailBundle("the content bundle loader is not running");
        co_return;
    }
    // Each attempt starts with no open bundles, so the FindOpen check below cannot be met by one
    // left from an earlier attempt.
    bundles->UnloadAll();
    Engine::Result<Engine::BundleAddress> address = Engine::HubBundleAddress();
    if (!address) {
        FailBundle(address.error);
        co_return;
    }
    download = bundles->Load(*address, Engine::BundleDownloadTimeoutSeconds());
    co_await *download;
    if (!download->Outcome()) {
        FailBundle(download->Outcome().error);
        co_return;
    }
    const std::string name = Engine::HubBundleName();
    if (!bundles->FindOpen(name)) {
        bundles->UnloadAll();
        FailBundle("the bundle at " + address->url + " is not the bundle \"" + name + "\"");
        co_return;
    }
    // The scene load counts from zero again. Without the reset, a bundle that reached 1.0 would
    // keep Update from showing any scene progress.
    progress = 0.0f;
    shownLabel_ = false;
    async = Engine::Scenes::LoadAsync(hubScene);
    async->allowSceneActivation = true;
}

void GlimraStartSceneManager::FailBundle(const std::string& reason) {
    failure_ = reason;
    download.reset();
    ++failuresLogged_;
    Engine::Log::Error("the hub could not be loaded: " + reason);
    ShowNetworkError([self = Engine::Ref<GlimraStartSceneManager>(this)] {
        if (self) self->RetryBundle();
    });
}

void GlimraStartSceneManager::RetryBundle() {
    // Joined callbacks may ask for the bundle twice, or while it is already loading; one attempt
    // runs at a time, and none starts once a scene load is under way.
    if (loading_.IsRunning() || async) return;
    loading_ = StartRoutine(LoadHub());
}

void GlimraStartSceneManager::ShowNetworkError(std::function<void()> retry) {
    // One view answers every cause at once: a second cause joins the view already open.
    auto* contexts = TorviGame::ContextManager::Instance();
    for (const auto& open : contexts->Contexts())
        if (auto* shown = dynamic_cast<GlimraNetworkErrorViewContext*>(open.get())) {
            // The open view keeps its earlier callback and runs it first. If the bundle fails and
            // then the sign-in, one press retries the bundle and then the sign-in.
            shown->retryCallback = [first = std::move(shown->retryCallback), then = std::move(retry)] {
                if (first) first();
                if (then) then();
            };
            return;
        }
    // The file is looked for before it is loaded. When it is absent or does not load, control
    // falls through to the scene's own panel with `retry` not yet moved from.
    if (!Engine::Resources::FindFile(networkErrorViewPrefab, {".json"}).empty()) {
        if (auto view = Engine::Template::LoadResource(networkErrorViewPrefab)) {
            contexts->Push(
                std::make_shared<GlimraNetworkErrorViewContext>(std::move(view), std::move(retry)));
            return;
        }
    }
    // Several causes may wait on one panel (the bundle and a sign-in): its button retries them all.
    panelRetry_ = [first = std::move(panelRetry_), then = std::move(retry)] {
        if (first) first();
        if (then) then();
    };
    ShowRetryPanel(true);
}

// The panel and the loading display swap places: when both exist, exactly one of them is set
// active.
void GlimraStartSceneManager::ShowRetryPanel(bool shown) {
    if (Engine::Transform* panel = GetTransform()->Find("startview/retry"))
        panel->GetSceneObject()->SetActive(shown);
    if (Engine::Transform* loading = GetTransform()->Find("startview/loading"))
        loading->GetSceneObject()->SetActive(!shown);
}

bool GlimraStartSceneManager::RetryPanelShown() const {
    Engine::Transform* panel = GetTransform()->Find("startview/retry");
    return panel && panel->GetSceneObject()->ActiveSelf();
}

std::string GlimraStartSceneManager::ProgressLabelText() const {
    return progressText ? progressText->GetText() : "";
}

void GlimraStartSceneManager::Update() {
    const bool downloading = download && !download->IsDone();
    // A failed scene load clears async before the retry is offered, since RetryBundle does nothing
    // while it is set.
    if (async && async->Failed()) {
        async.reset();
        if (auto* bundles = Engine::World::Find<Engine::BundleLoader>()) bundles->UnloadAll();
        return FailBundle("the bundle's scene \"" + hubScene + "\" could not be loaded");
    }
    if (!downloading && !async) return;
    if (barTransform)
        barTransform->SetLocalRotation(
            barTransform->LocalRotation() *
            glm::angleAxis(glm::radians(kSpinDegreesPerFrame), glm::vec3(0, 0, 1)));
    const float now = downloading ? download->Progress() : async->Progress();
    // With 0.4 shown, a reading of 0.3 leaves the label alone and 0.5 updates it. shownLabel_ lets
    // the first reading through even when it is 0. The spinner has already turned by this point.
    if (now <= progress && shownLabel_) return;  // the label only changes with a higher progress
    progress = std::max(progress, now);
    shownLabel_ = true;
    if (progressText) progressText->SetText(TorviGame::StartSceneManager::ProgressLabel(progress));
}
