#pragma once
// Routine: timed behaviour written as a C++20 coroutine and started on a component
// (Component::StartRoutine). The rules of when routines end are in engine/core/Component.h.
//
//   Engine::Routine Blink(Image* image) {
//       co_await Engine::Wait(0.5f);        // game time (stops while the time scale is 0)
//       co_await Engine::WaitRealtime(1);   // real time
//       co_await Engine::NextFrame();       // resumes in the next frame, after Update
//       co_await Engine::NextPhysicsStep(); // resumes after the next fixed physics step
//       co_await Engine::EndOfFrame();      // resumes after this frame is drawn
//       co_await Engine::Until([&] { return done; });  // checked each frame after Update
//       co_await OtherRoutine();            // runs it on the same owner and waits for its end
//       co_await *request;                  // anything with bool IsDone() (tweens, HTTP, scene loads)
//   }
//
// Resumption order within one phase is the order in which routines were started. A routine that
// throws is ended and the error logged with the owner's name.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"

namespace Engine {

class Component;

enum class WaitKind { None, GameTime, RealTime, NextFrame, PhysicsStep, EndOfFrame, Until };

struct WaitCondition {
    WaitKind kind = WaitKind::None;
    double until = 0.0;               // GameTime / RealTime deadline
    int64_t frame = 0;                // frame in which a timed wait began: it never ends in that frame
    std::function<bool()> predicate;  // Until
};

struct RoutineState {
    bool running = true;
    Ref<Component> owner;
    std::string ownerName;
};

class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler (Component::StartRoutine does this).
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool Valid() const { return bool(handle_); }

    // Awaiting a routine from another one starts it on the same owner and waits for its end.
    struct Awaiter {
        Handle child;
        std::shared_ptr<RoutineState> childState;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release(), nullptr}; }

private:
    Handle handle_;
};

// --- awaitables -------------------------------------------------------------------------------

struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const;
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Seconds of game time; resumes in the first later frame whose game time reaches the deadline.
WaitAwaiter Wait(float seconds);
// Seconds of unscaled time.
WaitAwaiter WaitRealtime(float seconds);
WaitAwaiter NextFrame();
WaitAwaiter NextPhysicsStep();
WaitAwaiter EndOfFrame();
// Resumes in the first frame (checked after Update) in which the predicate holds; a predicate that
// already holds resumes without waiting.
WaitAwaiter Until(std::function<bool()> predicate);

template <class T>
concept Completable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

// co_await on anything with IsDone(): the object must outlive the wait (hold it in a shared_ptr).
template <Completable T>
WaitAwaiter operator co_await(T& operation) {
    return Until([&operation] { return bool(operation.IsDone()); });
}

}  // namespace Engine
