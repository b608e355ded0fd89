/*
 * Turns a slot machine id into a cached bundle, a template or a placed scene object. Each path
 * starts in Request, which resolves the address and starts a load. The two routines wait in
 * ShowProgress and end in Finish, which logs a failure and tells the host; the synchronous path
 * blocks instead and reports only through its return value. TemplateOf reads the machine from the
 * opened bundle for both loading paths.
 */
#include "slots/SlotMachineLoader.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/BundleLoader.h"
#include "engine/assets/BundleSettings.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"

namespace Slots {

namespace {
constexpr const char* kNoId = "no slot machine id was given";

// Looked up on each use, so a missing loader becomes an ordinary error and no pointer is kept
// between calls.
Engine::Result<Engine::BundleLoader*> TheLoader() {
    auto* loader = Engine::World::Find<Engine::BundleLoader>();
    if (!loader) return Engine::Fail("the content bundle loader is not running");
    return loader;
}
}  // namespace

SlotMachineLoader* SlotMachineLoader::Instance() {
    Engine::Scene* scene = Engine::Scenes::Active();
    if (!scene) return nullptr;
    // Roots are searched in order and the first loader found wins, so a second one in the scene is
    // not reached.
    for (auto& root : scene->Roots())
        if (auto* loader = root->GetComponentInChildren<SlotMachineLoader>(true)) return loader;
    return nullptr;
}

Engine::Result<std::string> SlotMachineLoader::GetSlotsMachineURI(const std::string& slotsGameId) const {
    return TRY(Engine::SlotBundleAddress(slotsGameId)).url;
}

bool SlotMachineLoader::IsSlotsMachineDownload(const std::string& slotsGameId) const {
    Engine::Result<Engine::BundleAddress> address = Engine::SlotBundleAddress(slotsGameId);
    auto* loader = Engine::World::Find<Engine::BundleLoader>();
    // The order matters: the address is read only once it is known to be valid, and the loader
    // only once it was found. A bad id or a missing loader therefore answers false.
    return address && loader && loader->IsCached(address->version);
}

Engine::Result<std::shared_ptr<Engine::BundleLoad>> SlotMachineLoader::Request(const std::string& id) const {
    if (id.empty()) return Engine::Fail(kNoId);
    Engine::BundleAddress address = TRY(Engine::SlotBundleAddress(id));
    return TRY(TheLoader())->Load(std::move(address), Engine::BundleDownloadTimeoutSeconds());
}

void SlotMachineLoader::StartDownloadGame(const std::string& slotsGameId) {
    // The routine takes the id by value, so it keeps its own copy after the caller's string is
    // gone.
    StartRoutine(DownloadSlotsMachine(slotsGameId));
}

void SlotMachineLoader::LoadSlotsMachineToScene(const std::string& slotsGameId) {
    StartRoutine(PlaceSlotsMachine(slotsGameId));
}

Engine::Routine SlotMachineLoader::ShowProgress(std::string id, std::shared_ptr<Engine::BundleLoad> load) {
    // A load that is already done skips the loop, so a cached machine may finish with no progress
    // call. The last value reported can also be below 1; completion is told by finishCallback.
    while (!load->IsDone()) {
        if (progressCallback) progressCallback(id, load->Progress());
        co_await Engine::NextFrame();
    }
}

Engine::Routine SlotMachineLoader::DownloadSlotsMachine(std::string id) {
    Engine::Result<std::shared_ptr<Engine::BundleLoad>> load = Request(id);
    if (!load) {
        // A routine has no result to return, so a refused request is reported through Finish, like
        // a failed download.
        Finish(id, Engine::Fail(load.error));
        co_return;
    }
    co_await ShowProgress(id, *load);
    // Passes on the load's own outcome, success or failure, as the single report for this
    // download.
    Finish(id, (*load)->Outcome());
}

Engine::Routine SlotMachineLoader::PlaceSlotsMachine(std::string id) {
    Engine::Result<std::shared_ptr<Engine::BundleLoad>> load = Request(id);
    if (!load) {
        Finish(id, Engine::Fail(load.error));
        co_return;
    }
    co_await ShowProgress(id, *load);
    // Also covers a failed load, because TemplateOf returns the load's error before it looks for a
    // file.
    Engine::Result<std::shared_ptr<const Engine::Template>> machine = TemplateOf(**load);
    if (!machine) {
        Finish(id, Engine::Fail(machine.error));
        co_return;
    }
    Engine::SceneObject* copy = Engine::Instantiate(**machine);
    if (!copy) {
        Finish(id, Engine::Fail("the template \"" + std::string(kTemplateName) + "\" of slot machine " + id +
                                " could not be built"));
        co_return;
    }
    Engine::Transform* t = copy->GetTransform();
    // Overrides whatever position, scale and rotation the template's root was saved with.
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalScale(glm::vec3(1.0f));
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Set before Finish, so a host that calls Placed() from finishCallback gets the new copy.
    placed_ = copy;
    Finish(id, Engine::Ok());
}

Engine::Result<std::shared_ptr<const Engine::Template>> SlotMachineLoader::LoadSlotsMachineToSceneSync(
    const std::string& slotsGameId, float maxSeconds) {
    std::shared_ptr<Engine::BundleLoad> load = TRY(Request(slotsGameId));
    // If the load isn't done when the wait ends without an error, TemplateOf below answers that it
    // is still loading.
    TRY(TheLoader())->Complete(*load, maxSeconds);
    return TemplateOf(*load);
}

// The machine's template from its own bundle: another open bundle's "Slots" must not stand in for it.
Engine::Result<std::shared_ptr<const Engine::Template>> SlotMachineLoader::TemplateOf(
    const Engine::BundleLoad& load) const {
    if (!load.IsDone()) return Engine::Fail("the slot machine's bundle is still loading");
    if (!load.Outcome()) return Engine::Fail(load.Outcome().error);
    Engine::BundleLoader* loader = TRY(TheLoader());
    for (const Engine::OpenBundle& bundle : loader->Opened()) {
        // The version identifies the bundle, so the template is read from that bundle's own
        // folder.
        if (bundle.version != load.Address().version) continue;
        const std::string file = Engine::Files::Join(bundle.folder, std::string(kTemplateName) + ".json");
        // Tested separately so that a bundle without the template gives a clearer error than a
        // failed read.
        if (!Engine::Files::Exists(file))
            return Engine::Fail("the bundle " + bundle.name + " has no template \"" + kTemplateName + "\"");
        std::string text = TRY(Engine::Files::ReadText(file));
        std::shared_ptr<Engine::Template> machine = Engine::Template::Parse(text, kTemplateName);
        if (!machine) return Engine::Fail("the template \"" + std::string(kTemplateName) + "\" is malformed");
        return std::shared_ptr<const Engine::Template>(std::move(machine));
    }
    // Reached when the load succeeded but its bundle is not among the opened ones.
    return Engine::Fail("the slot machine's bundle is no longer open");
}

void SlotMachineLoader::Finish(const std::string& id, const Engine::Result<>& outcome) {
    // Limits the logged id to its first 64 characters, since a rejected id can be any text; the
    // callback still gets the full id.
    if (!outcome) Engine::Log::Error("slot machine \"" + id.substr(0, 64) + "\": " + outcome.error);
    if (finishCallback) finishCallback(id, outcome);
}

}  // namespace Slots
