#pragma once
// World: the running engine — the frame loop, the update list of components, deferred destruction, the
// routines (engine/routine/RoutineScheduler.h) and the systems it owns (engine/core/WorldSystem.h):
// input, rendering and its registries, physics, tweens, UI, resources, preferences...
// One World exists at a time; Runtime (engine/core/Runtime.h) creates and drives it. Everything of a
// run lives here, so destroying the world (the runtime) resets the engine.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/FrameClocks.h"
#include "engine/core/WorldSystem.h"
#include "engine/routine/RoutineScheduler.h"

namespace Engine {

class Component;
class SceneObject;
class Scene;
class TypeRegistry;

// Where in the frame a system runs. The frame, in order:
//   Input -> fixed steps (FixedUpdate, Physics systems, physics-step routines) -> Start -> Update ->
//   routines -> PostUpdate systems (tweens) -> LateUpdate -> Render systems -> end-of-frame routines
//   -> EndFrame systems -> deferred destruction -> pending scene loads.
enum class SystemPhase { Input, Physics, PostUpdate, Render, EndFrame };

// Opens the world's internal calls to the core classes that keep objects, components and routines
// consistent; nobody else can make one.
class WorldKey {
    WorldKey() = default;
    friend class Component;
    friend class SceneObject;
    friend class Scenes;
    friend struct Routine::Awaiter;
};

class World {
public:
    using Clocks = FrameClocks;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    static World* Current();  // nullptr when no runtime exists
    // The running world; using the engine without one is a programmer error (std::logic_error).
    static World& Running();

    // Advances one frame of `deltaSeconds` unscaled time.
    void Frame(float deltaSeconds);
    // Calls OnApplicationPause on every live component.
    void BroadcastPause(bool paused);

    // --- systems ---
    // Adds a system that runs every frame in `phase`, after the systems added to that phase before it.
    // A world holds one system of each type; adding a second is an error.
    template <class T, class... Args>
    T& Add(SystemPhase phase, Args&&... args) {
        RefuseSecond<T>();
        return Install<T>(phase, std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Adds a system that only holds state (it never runs).
    template <class T, class... Args>
    T& Add(Args&&... args) {
        RefuseSecond<T>();
        return Install<T>(std::nullopt, std::make_unique<T>(std::forward<Args>(args)...));
    }
    // The world's system of type T, or nullptr.
    template <class T>
    T* Get() const {
        const size_t id = size_t(detail::SystemTypeId<T>());
        return id < byType_.size() ? static_cast<T*>(byType_[id]) : nullptr;
    }
    // The system of type T, added (without a phase) on first use.
    template <class T>
    T& Need() {
        if (T* found = Get<T>()) return *found;
        return Add<T>();
    }
    // The system of type T, added to `phase` on first use.
    template <class T>
    T& Need(SystemPhase phase) {
        if (T* found = Get<T>()) return *found;
        return Add<T>(phase);
    }
    // Destroys the system of type T (if any); one running right now is destroyed after its phase.
    template <class T>
    void Remove() {
        RemoveSystem(detail::SystemTypeId<T>());
    }
    // The system T of the running world; nullptr without a world or without that system.
    template <class T>
    static T* Find() {
        World* world = Current();
        return world ? world->Get<T>() : nullptr;
    }
    int SystemCount() const { return static_cast<int>(systems_.size()); }

    TypeRegistry& Types() { return *types_; }
    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }

    // --- time ---
    Clocks& Time() { return clocks_; }
    // The frame a wait starting now belongs to: the running frame, or the last one between frames.
    int64_t WaitStamp() const { return inFrame_ ? clocks_.frameCount : clocks_.frameCount - 1; }
    int64_t RoutineCount() const { return routines_.Count(); }

    // --- internal: for components, scene objects, scene loads and routines ---
    void Register(Component* component, WorldKey);
    void Unregister(Component* component, WorldKey);
    void RequestDestroy(SceneObject* object, WorldKey);
    void RequestDestroy(Component* component, WorldKey);
    std::unique_ptr<Scene> ReplaceActiveScene(std::unique_ptr<Scene> scene, WorldKey);
    std::shared_ptr<RoutineState> Schedule(Routine::Handle handle, Component* owner, WorldKey);

private:
    struct SystemSlot {
        int type;
        std::optional<SystemPhase> phase;
        std::unique_ptr<WorldSystem> system;
    };
    template <class T>
    void RefuseSecond() const {
        if (Get<T>()) throw std::logic_error("a world system of this type was added twice");
    }
    template <class T>
    T& Install(std::optional<SystemPhase> phase, std::unique_ptr<T> system) {
        T& added = *system;
        InstallSystem(detail::SystemTypeId<T>(), phase, std::move(system));
        return added;
    }
    void InstallSystem(int type, std::optional<SystemPhase> phase, std::unique_ptr<WorldSystem> system);
    void RemoveSystem(int type);
    void DestroySystems();
    void RunSystems(SystemPhase phase);
    void RunFixedSteps();
    void StartPending();
    void UpdateAll(bool late);
    void ProcessDestroyQueue();
    void CompactComponents();

    std::unique_ptr<TypeRegistry> types_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Component*> components_;
    size_t deadSlots_ = 0;
    Clocks clocks_;
    RoutineScheduler routines_{clocks_};
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<SystemSlot> systems_;    // in the order added
    std::vector<WorldSystem*> byType_;   // indexed by detail::SystemTypeId
    std::vector<WorldSystem*> runList_;  // scratch of RunSystems, kept to avoid allocating
    std::vector<std::unique_ptr<WorldSystem>> removedWhileRunning_;
    int runningPhases_ = 0;
    bool inFrame_ = false;
};

}  // namespace Engine
