/*
 * Holds the root objects of a scene and replaces one active scene with another. A scene is planned
 * as a list of build steps, built while marked as not loaded, and then activated. Load records a
 * name for ProcessPendingLoads to build in one go, while LoadAsync plans at once and has its steps
 * run one per frame. Registered builders, the pending name and the background loads are kept in a
 * SceneLoader that belongs to the running world, so these calls need one.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"

namespace Engine {

// --- Scene ---------------------------------------------------------------------------------------

Scene::~Scene() = default;

void Scene::SetLoaded(bool loaded) {
    loaded_ = loaded;
    // Refreshing can run component callbacks that add, move or destroy roots, so the loop walks
    // Refs to the roots present now and skips those that have died.
    std::vector<Ref<SceneObject>> snapshot;
    for (auto& r : roots_) snapshot.emplace_back(r.get());
    for (auto& r : snapshot)
        if (SceneObject* o = r.Get()) o->RefreshActiveInHierarchy();
}

SceneObject* Scene::CreateRoot(std::string name, TransformKind kind) {
    return SceneObject::Place(SceneObject::MakeDetached(std::move(name), kind), nullptr, this);
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    // The first match in root order wins, and a root already asked to be destroyed is passed over,
    // so a replacement with the same name can be found in the same frame.
    for (auto& r : roots_)
        if (r->Name() == name && !r->IsDestroyRequested()) return r.get();
    return nullptr;
}

// "Canvas/Panel/Title" looks up the root "Canvas" and hands "Panel/Title" to its transform.
// Without a slash the whole path is the root's name.
SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    SceneObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    Transform* t = root->GetTransform()->Find(path.substr(slash + 1));
    return t ? t->GetSceneObject() : nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> object, int index) {
    // A negative or too large index means append.
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(std::move(object));
    else
        roots_.insert(roots_.begin() + index, std::move(object));
}

// Hands ownership to the caller without destroying the object; null means it is not a root of this
// scene.
std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject* object) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == object) {
            auto owned = std::move(*it);
            roots_.erase(it);
            return owned;
        }
    return nullptr;
}

int Scene::RootIndex(const SceneObject* object) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == object) return static_cast<int>(i);
    return -1;
}

// --- Scenes --------------------------------------------------------------------------------------

// The registered scenes and the loads under way of one world. Staged scenes go with it, while the
// world they were built in still exists.
class SceneLoader : public WorldSystem {
public:
    ~SceneLoader() override {
        // Callers may still share a SceneLoad, so dropping the list alone could leave its staged
        // scene alive after the world.
        for (auto& load : loads) load->staged_.reset();
    }
    std::map<std::string, SceneBuilder> builders;
    // One slot, empty when nothing is waiting: a second Load before the next processing replaces
    // the first.
    std::string pendingName;
    std::vector<std::shared_ptr<SceneLoad>> loads;
};

namespace {
World& TheWorld() {
    return World::Running();
}

SceneLoader& L() {
    return TheWorld().Need<SceneLoader>();
}

std::string ScenePath(const std::string& name) {
    return Files::Join(App::DataPath(), "scenes/" + name + ".json");
}

using BuildSteps = std::vector<std::function<void(Scene&)>>;

// The steps that build a scene: one per root entry of a scene file, or the registered builder.
Result<BuildSteps> PlanSteps(const std::string& name) {
    // A registered builder takes precedence over a scene file of the same name.
    if (auto it = L().builders.find(name); it != L().builders.end()) return BuildSteps{it->second};
    std::string path = ScenePath(name);
    Result<std::string> text = Files::ReadText(path);
    if (!text) return Fail("scene \"" + name + "\" not found (no registered builder and no " + path + ")");
    Result<Json> parsed = ParseJson(*text);
    if (!parsed) return Fail("scene file " + path + " is not valid JSON: " + parsed.error);
    // Shared because each step keeps a pointer to its root entry inside the document; the steps'
    // copies of this pointer keep those entries alive until the last step is gone.
    auto doc = std::make_shared<const Json>(std::move(parsed).Take());
    auto roots = doc->is_object() ? doc->find("roots") : doc->end();
    if (!doc->is_object() || roots == doc->end() || !roots->is_array())
        return Fail("scene file " + path + " is not a JSON object with a \"roots\" list");
    BuildSteps steps;
    for (const Json& root : *roots)
        steps.push_back([doc, &root, name](Scene& scene) { InstantiateEntry(root, scene, "scene " + name); });
    return steps;
}

}  // namespace

void Scenes::Activate(std::unique_ptr<Scene> scene) {
    World& world = TheWorld();
    scene->SetLoaded(false);
    // The new scene takes its place first, still not loaded. The old roots are then torn down from
    // the back, so their callbacks already see the new scene as active, and the new objects are
    // switched on last.
    std::unique_ptr<Scene> old = world.ReplaceActiveScene(std::move(scene), {});
    while (!old->Roots().empty()) SceneObject::Teardown(old->Roots().back().get());
    world.ActiveScene().SetLoaded(true);
    Log::Info("scene \"" + world.ActiveScene().Name() + "\" loaded");
}

void Scenes::BuildNow(const std::string& name) {
    Result<BuildSteps> steps = PlanSteps(name);
    if (!steps) return Log::Error(steps.error);
    auto scene = std::make_unique<Scene>(name);
    // Keeps the objects inactive while the steps run, so that they wake in Activate, after the
    // whole scene is built.
    scene->SetLoaded(false);
    for (auto& step : *steps) step(*scene);
    Activate(std::move(scene));
}

Scene* Scenes::Active() {
    return World::Current() ? &World::Current()->ActiveScene() : nullptr;
}
std::string Scenes::ActiveName() {
    return Active() ? Active()->Name() : std::string();
}
Scene* Scenes::Persistent() {
    return World::Current() ? &World::Current()->PersistentScene() : nullptr;
}

void Scenes::Register(std::string name, SceneBuilder builder) {
    L().builders[std::move(name)] = std::move(builder);
}

bool Scenes::Exists(const std::string& name) {
    return L().builders.count(name) > 0 || Files::Exists(ScenePath(name));
}

// Checks now but builds later. A file that exists but does not parse passes here and is reported
// by BuildNow, which leaves the current scene in place.
void Scenes::Load(const std::string& name) {
    if (!Exists(name)) {
        Log::Error("scene \"" + name + "\" cannot be loaded: it does not exist");
        return;
    }
    L().pendingName = name;
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName_ = name;
    Result<BuildSteps> steps = PlanSteps(name);
    if (!steps) {
        Log::Error(steps.error);
        // A failed load comes back already done and is not queued, so a caller waiting for done
        // does not wait forever.
        load->failed_ = true;
        load->done_ = true;
        return load;
    }
    load->steps_ = std::move(steps).Take();
    load->staged_ = std::make_unique<Scene>(name);
    load->staged_->SetLoaded(false);
    L().loads.push_back(load);
    return load;
}

void Scenes::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    if (object->Parent()) {
        Log::Warning("DontDestroyOnLoad only keeps root objects; \"" + object->Name() + "\" has a parent");
        return;
    }
    Scene* from = object->GetScene();
    Scene& to = TheWorld().PersistentScene();
    if (from == &to || !from) return;
    // Ownership leaves the old scene before the new one adopts it. The refresh comes last because
    // the object's active state may differ under the new scene, for instance when it came from one
    // still being built.
    auto owned = from->ReleaseRoot(object);
    if (!owned) return;
    object->SetSceneRecursive(&to);
    to.AdoptRoot(std::move(owned));
    object->RefreshActiveInHierarchy();
}

// Background loads build one step per frame; progress never decreases and stays at 0.9 until the
// scene may be activated.
void Scenes::ProcessPendingLoads() {
    SceneLoader& l = L();
    if (!l.pendingName.empty()) {
        std::string name = std::move(l.pendingName);
        // Cleared before building, so that a Load called from a callback during the build is kept
        // for the next pass.
        l.pendingName.clear();
        BuildNow(name);
    }
    // A copy, because activation can run callbacks that start further loads, and finished ones are
    // erased from the original list below.
    auto loads = l.loads;
    for (auto& load : loads) {
        if (load->nextStep_ < load->steps_.size()) {
            load->steps_[load->nextStep_++](*load->staged_);
            // Four steps give a progress of 0.225, 0.45, 0.675 and 0.9. A load without steps skips
            // this block, so the division never sees zero.
            float built = static_cast<float>(load->nextStep_) / static_cast<float>(load->steps_.size());
            load->progress_ = std::max(load->progress_, 0.9f * built);
            continue;  // activation waits for a later frame, so 0.9 is seen at least once
        }
        // A fully built scene stays queued and staged until its holder allows activation.
        if (!load->allowSceneActivation) continue;
        Activate(std::move(load->staged_));
        load->progress_ = 1.0f;
        load->done_ = true;
        std::erase(l.loads, load);
    }
}

void Scenes::UnloadAll() {
    World& world = TheWorld();
    if (SceneLoader* loader = world.Get<SceneLoader>()) {
        loader->pendingName.clear();
        // Staged scenes are destroyed here even if a caller still holds the load. Registered
        // builders stay, so scenes can be loaded again afterwards.
        for (auto& load : loader->loads) load->staged_.reset();
        loader->loads.clear();
    }
    for (Scene* scene : {&world.ActiveScene(), &world.PersistentScene()})
        while (!scene->Roots().empty()) SceneObject::Teardown(scene->Roots().back().get());
}

void Scenes::Reset() {
    // Drops the registered builders as well as the loads, but leaves the active and persistent
    // scenes alone.
    TheWorld().Remove<SceneLoader>();
}

}  // namespace Engine
