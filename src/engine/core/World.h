#pragma once
// World: the running engine — the frame loop, the update list of components, the routine scheduler,
// deferred destruction and the registry of engine systems (input, physics, tweens, rendering...).
// One World exists at a time; Runtime (engine/core/Runtime.h) creates and drives it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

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

class World {
public:
    World();
    ~World();
    static World* Current();  // nullptr when no runtime exists
    // Unique for the process: tells a world apart from a later one at the same address.
    uint64_t Serial() const { return serial_; }

    // Advances one frame of `deltaSeconds` unscaled time.
    void Frame(float deltaSeconds);
    // Adds a system; it runs every frame in its phase, in the order added. Returns its id.
    int AddSystem(SystemPhase phase, std::string name, std::function<void()> run);
    void RemoveSystem(int id);
    // Calls OnApplicationPause on every live component.
    void BroadcastPause(bool paused);

    TypeRegistry& Types() { return *types_; }
    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    std::unique_ptr<Scene> ReplaceActiveScene(std::unique_ptr<Scene> scene);

    // --- used by components and scene objects ---
    void Register(Component* component);
    void Unregister(Component* component);
    void RequestDestroy(SceneObject* object);
    void RequestDestroy(Component* component);
    void DestroyNow(SceneObject* object);  // teardown + free; used for scene switches
    std::shared_ptr<RoutineState> Schedule(Routine::Handle handle, Component* owner);
    void Kill(const std::shared_ptr<RoutineState>& state);

    // --- time ---
    struct Clocks {
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1, fixedDeltaTime = 0.02f;
        double gameTime = 0, unscaledTime = 0, fixedTime = 0, fixedAccumulator = 0;
        int64_t frameCount = 0;
    };
    Clocks& Time() { return clocks_; }
    // The frame a wait starting now belongs to: the running frame, or the last one between frames.
    int64_t WaitStamp() const { return inFrame_ ? clocks_.frameCount : clocks_.frameCount - 1; }
    int64_t RoutineCount() const;

private:
    struct Entry {
        Routine::Handle handle;
        std::shared_ptr<RoutineState> state;
    };
    struct System {
        int id;
        SystemPhase phase;
        std::string name;
        std::function<void()> run;
    };
    void RunSystems(SystemPhase phase);
    void RunFixedSteps();
    void StartPending();
    void UpdateAll(bool late);
    void ResumeRoutines(WaitKind only, bool any);
    bool Ready(const WaitCondition& wait) const;
    void Resume(Entry& entry);
    void SweepRoutines();
    void ProcessDestroyQueue();
    void CompactComponents();

    std::unique_ptr<TypeRegistry> types_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Component*> components_;
    size_t deadSlots_ = 0;
    std::vector<std::shared_ptr<Entry>> routines_;
    Entry* resuming_ = nullptr;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<System> systems_;
    int nextSystemId_ = 1;
    Clocks clocks_;
    bool inFrame_ = false;
    uint64_t serial_ = 0;
};

}  // namespace Engine
