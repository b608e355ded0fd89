#pragma once
// TorviEventManager: the process-wide publish/subscribe bus. A publisher calls Notify with an id and
// one payload; every listener registered for that id runs at once, in registration order, on the
// caller's thread, before Notify returns. There is no queue: an event nobody listens to is lost.
//
// Listeners may add or remove listeners while an event is delivered; the delivery in progress uses
// the list as it was when Notify began. A listener that throws ends the delivery (later listeners are
// not called) and the exception reaches the publisher. Main thread only.
#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/TorviEventType.h"

namespace Engine {
class Component;
}

namespace TorviGame {

// TorviEventHandler: one listener, a callable taking the event's payload (possibly an empty any).
// Callables cannot be compared in C++, so a handler has identity instead: it is built once from a
// lambda or function, copies of it share that one callable and compare equal, and a handler built
// separately (even from the same lambda) is a different listener. Keep the handler you added to
// remove it later:
//     TorviEventHandler onCoins = [this](const std::any& data) { ... };
//     bus->AddListener(TorviEventType::CoinChanged, onCoins);
//     bus->RemoveListener(TorviEventType::CoinChanged, onCoins);
class TorviEventHandler {
public:
    using Function = std::function<void(const std::any&)>;

    TorviEventHandler() = default;  // empty: not a listener
    template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, TorviEventHandler> &&
             std::invocable<std::remove_cvref_t<F>&, const std::any&>) TorviEventHandler(F&& callable)
        : function(std::make_shared<const Function>(std::forward<F>(callable))) {}

    // Calls the callable; calling an empty handler does nothing.
    void operator()(const std::any& data) const {
        if (function && *function) (*function)(data);
    }
    // True when the handler holds a callable.
    explicit operator bool() const { return function && *function; }
    // Same listener: copies of one handler.
    bool operator==(const TorviEventHandler& other) const { return function == other.function; }

private:
    std::shared_ptr<const Function> function;
};

class TorviEventManager {
public:
    // The one bus of the game, created on first use and kept for the process. Tests may also build
    // their own bus with the default constructor.
    static TorviEventManager* Instance();

    // Registers `callback` for `eventType`; adding it twice registers it twice. An empty handler is
    // refused with an error in the log.
    void AddListener(TorviEventType eventType, const TorviEventHandler& callback);
    // Unregisters the most recent registration of `callback`; an unknown callback changes nothing.
    // Logs a warning when `eventType` has no listener at all.
    void RemoveListener(TorviEventType eventType, const TorviEventHandler& callback);
    // Drops every listener of `eventType`.
    void RemoveAllListener(TorviEventType eventType);
    // Calls every listener of `eventType` with `data`, now. Logs a warning when there is none.
    void Notify(TorviEventType eventType, std::any data);
    // Notify after `delayTime` seconds of game (scaled) time, waiting as a routine of `owner`; the
    // notification is dropped when `owner` is destroyed or deactivated first. A delay of 0 or less
    // notifies before returning. The routine rules apply (engine/core/Component.h): an inactive
    // owner sends nothing, and a listener that throws ends the routine with the error in the log
    // instead of reaching the caller. A null owner is refused with an error. `owner` is not owned;
    // the bus must outlive its routines.
    void NotifyDelay(TorviEventType eventType, std::any data, Engine::Component* owner, float delayTime);

    // Whether `eventType` has at least one listener, and how many registrations it has.
    bool HasListeners(TorviEventType eventType) const;
    int ListenerCount(TorviEventType eventType) const;

private:
    // For each id with listeners, its registrations in order; an id without listeners has no entry.
    std::unordered_map<TorviEventType, std::vector<TorviEventHandler>> torviEventDictionary;
};

}  // namespace TorviGame
