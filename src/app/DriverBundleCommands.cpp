// The driver's content-bundle commands: what is open, loading and cached, and loads and unloads.
#include "app/Driver.h"
#include "engine/assets/BundleLoader.h"
#include "engine/assets/BundleSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "hub/start/GlimraStartSceneManager.h"
#include "slots/SlotMachineLoader.h"

using Json = Driver::Json;

using Engine::Fail;
using Engine::Ok;
using Engine::Result;

namespace {

// Turns the state of the content-bundle loader, the hub's start scene and the slot-machine loader
// into JSON replies. A handler looks up the live object, carries out the optional "do" action
// where it takes one, and then reads the state, so the reply shows what the action left behind.
// AddBundleCommands registers the handlers; only the slots command keeps state between requests,
// in a shared SlotReports that loader callbacks fill. A load's ok, error and fromCache keys appear
// once it is done, with error null on success.
Json LoadState(const Engine::BundleLoad& load) {
    Json state = {{"url", load.Address().url},
                  {"version", load.Address().version},
                  {"progress", load.Progress()},
                  {"done", load.IsDone()}};
    if (load.IsDone()) {
        state["ok"] = load.Outcome().ok;
        state["error"] = load.Outcome().ok ? Json(nullptr) : Json(load.Outcome().error);
        state["fromCache"] = load.FromCache();
    }
    return state;
}

// The address of {"do":"load"}: the request's url and hash, or the hub's from the settings.
Result<Engine::BundleAddress> RequestedAddress(const Json& request) {
    std::string url = TRY(Driver::OptionalString(request, "url", ""));
    // An empty url counts as none, so a hash sent without a url is ignored. Once a url is given,
    // the hash becomes mandatory.
    if (url.empty()) return Engine::HubBundleAddress();
    return Engine::BundleAddress{url, TRY(Driver::RequireString(request, "hash"))};
}

Json CacheListing(const Engine::BundleLoader& loader) {
    Json cache = Json::array();
    for (const Engine::CachedBundle& cached : loader.Cache().List())
        cache.push_back({{"version", cached.version}, {"name", cached.name}, {"bytes", cached.bytes}});
    return cache;
}

// Looked up anew for each request, so no pointer is held over from an earlier one. A world without
// a loader becomes a failure reply instead of a null dereference.
Result<Engine::BundleLoader*> TheLoader() {
    auto* loader = Engine::World::Find<Engine::BundleLoader>();
    if (!loader) return Fail("the content bundle loader is not installed");
    return loader;
}

Result<> Bundles(const Json&, Json& reply) {
    reply["cache"] = CacheListing(*TRY(TheLoader()));
    return Ok();
}

// Without "do" this only reports, so it can be polled while a load runs. An unknown action fails
// before any of the lists are written.
Result<> Bundle(const Json& request, Json& reply) {
    Engine::BundleLoader* loader = TRY(TheLoader());
    std::string action = TRY(Driver::OptionalString(request, "do", ""));
    if (action == "load") {
        Engine::BundleAddress address = TRY(RequestedAddress(request));
        loader->Load(std::move(address), Engine::BundleDownloadTimeoutSeconds());
    } else if (action == "unload") {
        loader->Unload(TRY(Driver::RequireString(request, "name")));
    } else if (!action.empty()) {
        return Fail("\"do\" must be \"load\" or \"unload\"");
    }
    Json& open = reply["open"] = Json::array();
    for (const Engine::OpenBundle& bundle : loader->Opened())
        open.push_back({{"name", bundle.name}, {"version", bundle.version}, {"scenes", bundle.scenes}});
    Json& loading = reply["loading"] = Json::array();
    for (const auto& load : loader->Running()) loading.push_back(LoadState(*load));
    // Null until some load has finished.
    reply["last"] = loader->LastFinished() ? LoadState(*loader->LastFinished()) : Json(nullptr);
    reply["cache"] = CacheListing(*loader);
    return Ok();
}

// The hub's own start scene: where its boot and bundle load stand.
Result<> HubStart(const Json&, Json& reply) {
    GlimraStartSceneManager* start = GlimraStartSceneManager::Instance();
    if (!start) return Fail("the hub's start scene is not the active scene");
    reply["booted"] = start->Booted();
    reply["failed"] = start->Failed();
    reply["failure"] = start->Failed() ? Json(start->Failure()) : Json(nullptr);
    reply["failuresLogged"] = start->FailuresLogged();
    reply["retryPanel"] = start->RetryPanelShown();
    reply["progress"] = start->ProgressLabelText();
    return Ok();
}

// What the driver's slot-machine loader reported, for the `slots` command.
struct SlotReports {
    // Finishes pile up in the order they are reported, one entry per callback, and are not cleared
    // between requests.
    Json finishes = Json::array();
    // Holds just the latest report, overwriting the one before; null means none has come in yet.
    Json progress = nullptr;
};

// The active scene's slot-machine loader; the driver hosts one on its own object when the scene has none.
Slots::SlotMachineLoader* SlotLoader(const std::shared_ptr<SlotReports>& reports) {
    // A loader found this way keeps its callbacks as they are, so it adds nothing to the reports.
    if (Slots::SlotMachineLoader* found = Slots::SlotMachineLoader::Instance()) return found;
    auto* loader = Engine::SceneObject::Create("SlotMachineLoader")->AddComponent<Slots::SlotMachineLoader>();
    // Both callbacks hold their own shared_ptr copy, so the reports stay valid for as long as the
    // loader keeps the callbacks.
    loader->progressCallback = [reports](const std::string& id, float progress) {
        reports->progress = {{"id", id}, {"progress", progress}};
    };
    loader->finishCallback = [reports](const std::string& id, const Engine::Result<>& outcome) {
        reports->finishes.push_back(
            {{"id", id}, {"ok", outcome.ok}, {"error", outcome.ok ? Json(nullptr) : Json(outcome.error)}});
    };
    return loader;
}

// Only loadNow puts its outcome straight into the reply, and a failed load there gives loaded =
// false, not a failed command.
Result<> SlotsCommand(const std::shared_ptr<SlotReports>& reports, const Json& request, Json& reply) {
    Slots::SlotMachineLoader* loader = SlotLoader(reports);
    const std::string id = TRY(Driver::OptionalString(request, "id", ""));
    const std::string action = TRY(Driver::OptionalString(request, "do", ""));
    if (action == "download")
        loader->StartDownloadGame(id);
    else if (action == "place")
        loader->LoadSlotsMachineToScene(id);
    else if (action == "loadNow")
        reply["loaded"] = loader->LoadSlotsMachineToSceneSync(id).ok;
    else if (!action.empty())
        return Fail("\"do\" must be \"download\", \"place\" or \"loadNow\"");
    // The cached and url keys are left out when no id was sent; a url that cannot be had is null.
    if (!id.empty()) {
        reply["cached"] = loader->IsSlotsMachineDownload(id);
        Result<std::string> url = loader->GetSlotsMachineURI(id);
        reply["url"] = url ? Json(*url) : Json(nullptr);
    }
    reply["placed"] = loader->Placed() ? Json(Driver::PathOf(*loader->Placed())) : Json(nullptr);
    reply["progress"] = reports->progress;
    reply["finishes"] = reports->finishes;
    return Ok();
}

}  // namespace

void AddBundleCommands(Driver& driver) {
    // The reports are created once, at registration, and kept by the handler, so each later slots
    // request sees what earlier ones set going.
    driver.Add("slots", [reports = std::make_shared<SlotReports>()](const Json& request, Json& reply) {
        return SlotsCommand(reports, request, reply);
    });
    driver.Add("bundle", Bundle);
    driver.Add("bundles", Bundles);
    driver.Add("hub.start", HubStart);
}
