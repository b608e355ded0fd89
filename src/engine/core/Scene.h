#pragma once
// Scene: a named set of root objects. Scenes: the loader. At any moment there is one active scene
// plus the hidden scene that holds objects kept across loads (DontDestroyOnLoad).
// A scene comes from a builder registered in code (tests, placeholders) or from the resource
// "scenes/<name>.json" (root objects inline or { "template": "View/..." } with overrides).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace Engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& Name() const { return name_; }
    // A scene still being built in the background is not loaded: its objects stay asleep.
    bool IsLoaded() const { return loaded_; }
    void SetLoaded(bool loaded);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    // A new active root object of this scene (builders of registered scenes use this).
    SceneObject* CreateRoot(std::string name, TransformKind kind = TransformKind::Plain);
    // A root by name (first match), or nullptr.
    SceneObject* FindRoot(std::string_view name) const;
    // An object by path from the roots ("Canvas/HomeView/Btn_play"), or nullptr.
    SceneObject* Find(std::string_view path) const;

private:
    // Ownership moves in and out when objects change parent or scene.
    friend class SceneObject;
    friend class Transform;
    friend class Scenes;
    void AdoptRoot(std::unique_ptr<SceneObject> object, int index = -1);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject* object);
    int RootIndex(const SceneObject* object) const;

    std::string name_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

// A background scene load: progress rises to 0.9 while the scene is built over several frames, and
// to 1 when it is activated. With allowSceneActivation false it waits at 0.9 until allowed.
class SceneLoad {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    const std::string& SceneName() const { return sceneName_; }
    bool allowSceneActivation = true;

private:
    friend class Scenes;
    friend class SceneLoader;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    std::unique_ptr<Scene> staged_;
    std::vector<std::function<void(Scene&)>> steps_;
    size_t nextStep_ = 0;
};

using SceneBuilder = std::function<void(Scene&)>;

class Scenes {
public:
    static Scene* Active();
    static std::string ActiveName();
    static Scene* Persistent();
    // Registers a code-built scene (overrides a file of the same name).
    static void Register(std::string name, SceneBuilder builder);
    // Whether a scene of that name can be loaded (registered or on disk).
    static bool Exists(const std::string& name);
    // Switches to `name` at the end of the current frame: every object of the old scene is destroyed
    // (OnDisable, OnDestroy), the new one is built and activated. Unknown names log an error.
    static void Load(const std::string& name);
    // Builds `name` over the coming frames and switches when done and allowed.
    static std::shared_ptr<SceneLoad> LoadAsync(const std::string& name);
    // Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(SceneObject* object);

    // Destroys every object of the active and the persistent scene now (OnDisable, OnDestroy) and
    // drops the pending and background loads; the active scene is then empty.
    static void UnloadAll();
    // Runs the pending load now (the world does this at the end of each frame).
    static void ProcessPendingLoads();
    // Forgets registered scenes and drops the loads under way (the world's end does the same).
    static void Reset();

private:
    static void Activate(std::unique_ptr<Scene> scene);
    static void BuildNow(const std::string& name);
};

}  // namespace Engine
