#pragma once
// Component: behaviour attached to a SceneObject. This header is where the lifecycle and the routine
// rules are written down; every other file points here.
//
// Lifecycle, in this order for each component:
//   Awake       once, when the component first sits in an active hierarchy (at AddComponent when the
//               object is active, otherwise at the object's first activation). During Instantiate and
//               scene activation, every object of the new hierarchy gets its fields set first, then
//               Awake + OnEnable run object by object, parent before children.
//   OnEnable    each time it becomes active and enabled (after Awake on the first time).
//   Start       once, before its first Update, at the start of the next frame step.
//   FixedUpdate each fixed physics step, before the physics world steps.
//   Update      each frame, components in creation order.
//   LateUpdate  each frame, after every Update, routine resumption and tween step.
//   OnDisable   each time it stops being active and enabled (deactivation, disabling, destruction).
//   OnDestroy   once, at the end of the frame in which it (or its object) was destroyed, if it woke.
//   OnApplicationPause(paused)  when the app loses (true) or regains (false) focus.
// Destroy is deferred: the object keeps working until the end of the frame; then OnDisable and
// OnDestroy run (parent before children) and every Ref to it turns false.
// Changes to the hierarchy during a traversal (adding, destroying, activating) are safe: each phase
// walks a snapshot and skips objects that died or were deactivated meanwhile.
//
// Routines (see engine/routine/Routine.h): a routine is started on a component and ends, without
// resuming again, when the component's object is deactivated or destroyed, or the component is
// destroyed. Disabling only the component does not stop them. Starting one on an inactive object
// logs a warning and does nothing. Repeat(first, period, fn) follows the same rule.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class SceneObject;
class Transform;
class RectTransform;
class Routine;
struct RoutineState;

// A started routine; tests false once it has ended (finished, stopped or killed with its owner).
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool IsDone() const { return !IsRunning(); }
    const std::shared_ptr<RoutineState>& State() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject* GetSceneObject() const { return owner_; }
    Transform* GetTransform() const;
    RectTransform* GetRectTransform() const;  // nullptr on objects with a plain transform
    const std::string& Name() const;          // the object's name

    // The component's own switch; the object's active flag is separate.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a routine now: it runs until its first suspension before StartRoutine returns.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    // Calls fn after `firstDelay` seconds of game time, then every `period` seconds (period <= 0: once).
    RoutineHandle Repeat(float firstDelay, float period, std::function<void()> fn);

    // The registered type name, or "" for unregistered types.
    std::string TypeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class SceneObject;
    friend class World;
    // The lifecycle transitions, each written only here; every path that attaches, wakes, sleeps,
    // destroys, detaches or switches a component goes through them. Each does nothing when it does
    // not apply, so callers need not check.
    void WakeUp();  // Awake, the first time only
    void Enter();   // OnEnable, when active and enabled now and not entered yet
    void Leave();   // OnDisable, when entered
    void Finish();  // OnDestroy, once, when it woke

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;   // OnEnable ran without a matching OnDisable
    size_t worldSlot_ = SIZE_MAX;  // index in the world's update list
    std::vector<std::weak_ptr<RoutineState>> routines_;
};

}  // namespace Engine

// SceneObject.h completes this header (Component::GetComponent needs the full SceneObject).
#include "engine/core/SceneObject.h"
