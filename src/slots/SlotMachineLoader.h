#pragma once
// SlotMachineLoader: a scene component that fetches downloadable slot machines, each packed as a content
// bundle (engine/assets/BundleLoader.h) whose template "Slots" is the machine. Each machine id has its
// own address and version in the settings (content.slots.<id>.url / .hash); an id must be a plain name
// (letters, digits, '_' and '-'), so no id text ever reaches an address or a path unchecked.
//
// Its host sets the two callbacks: progressCallback(id, 0..1) each frame while a download runs, and
// finishCallback(id, outcome) exactly once per download, with the reason when it failed. Downloads and
// loads are routines of this component; a bundle already cached under its version is not fetched again.
//
//   auto* slots = object->AddComponent<Slots::SlotMachineLoader>();
//   slots->finishCallback = [](const std::string& id, const Engine::Result<>& outcome) { ... };
//   slots->StartDownloadGame("lucky7");
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/io/Result.h"
#include "engine/routine/Routine.h"

namespace Engine {
class BundleLoad;
class Reflector;
class SceneObject;
class Template;
}  // namespace Engine

namespace Slots {

class SlotMachineLoader : public Engine::Component {
public:
    static constexpr const char* kTemplateName = "Slots";
    // How long LoadSlotsMachineToSceneSync waits for a download at most, in seconds.
    static constexpr float kDefaultSyncSeconds = 10.0f;

    static void Reflect(Engine::Reflector&) {}
    // The loader of the active scene, or nullptr.
    static SlotMachineLoader* Instance();

    std::function<void(const std::string& id, float progress)> progressCallback;
    std::function<void(const std::string& id, const Engine::Result<>& outcome)> finishCallback;

    // Starts fetching the machine into the cache; the callbacks report how it goes.
    void StartDownloadGame(const std::string& slotsGameId);
    // Whether the machine's bundle is in the cache under its version.
    bool IsSlotsMachineDownload(const std::string& slotsGameId) const;
    // The machine's bundle address from the settings.
    Engine::Result<std::string> GetSlotsMachineURI(const std::string& slotsGameId) const;
    // Loads the machine (fetching it when needed) and places a copy of its template in the active scene,
    // at the origin, unscaled and unrotated. Finishes through finishCallback.
    void LoadSlotsMachineToScene(const std::string& slotsGameId);
    // Loads the machine here and now, keeping the HTTP client polled, for at most `maxSeconds` of real
    // time; the machine's template, not placed, or why it could not be had.
    Engine::Result<std::shared_ptr<const Engine::Template>> LoadSlotsMachineToSceneSync(
        const std::string& slotsGameId, float maxSeconds = kDefaultSyncSeconds);

    // The copy placed by the last LoadSlotsMachineToScene, or nullptr.
    Engine::SceneObject* Placed() const { return placed_.Get(); }

private:
    Engine::Routine DownloadSlotsMachine(std::string id);
    Engine::Routine PlaceSlotsMachine(std::string id);
    // A started load of the machine's bundle, or why none could start.
    Engine::Result<std::shared_ptr<Engine::BundleLoad>> Request(const std::string& id) const;
    // Runs progressCallback each frame until `load` is done.
    Engine::Routine ShowProgress(std::string id, std::shared_ptr<Engine::BundleLoad> load);
    void Finish(const std::string& id, const Engine::Result<>& outcome);
    Engine::Result<std::shared_ptr<const Engine::Template>> TemplateOf(const Engine::BundleLoad& load) const;

    Engine::Ref<Engine::SceneObject> placed_;
};

}  // namespace Slots
