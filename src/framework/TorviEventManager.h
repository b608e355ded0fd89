#pragma once
// TorviEventManager: the running world's publish/subscribe bus (a system of the world: its listeners
// end with the world, and a new runtime starts with none). A publisher calls Notify with an id and
// that id's payload; every listener registered for that id runs at once, in registration order, on
// the caller's thread, before Notify returns. There is no queue: an event nobody listens to is lost.
//
// The id fixes the payload type at compile time (the table in framework/TorviEventType.h): sending a
// CoinChanged with anything but a ValueChangedArgs<int32_t>, or listening to it with a callable that
// takes something else, does not compile. Ids whose payload is void are sent and heard without one.
//
//     bus->Notify<TorviEventType::CoinChanged>({before, after});
//     bus->Notify<TorviEventType::SceneLoadingStart>();
//
// Listeners may add or remove listeners while an event is delivered; the delivery in progress uses
// the list as it was when Notify began. A listener that throws ends the delivery (later listeners are
// not called) and the exception reaches the publisher. Main thread only.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "framework/TorviEventType.h"

namespace Engine {
class Component;
}

namespace TorviGame {

namespace detail {
template <typename Payload>
struct ListenerSignature {
    using Type = void(const Payload&);
};
template <>
struct ListenerSignature<void> {
    using Type = void();
};
}  // namespace detail

// TorviEventHandler<id>: one listener of `id`, a callable taking that id's payload by const reference
// (or nothing for a void payload). Callables cannot be compared in C++, so a handler has identity
// instead: it is built once from a lambda or function, copies of it share that one callable and
// compare equal, and a handler built separately (even from the same lambda) is a different listener.
// Keep the handler you added to remove it later:
//     TorviEventHandler<TorviEventType::CoinChanged> onCoins = [this](const ValueChangedArgs<int32_t>&
//     change) { ... }; bus->AddListener(onCoins);  // the id comes with the handler's type;
//     AddListener<id>(...) also reads well bus->RemoveListener(onCoins);
template <TorviEventType E>
class TorviEventHandler {
public:
    using Payload = EventPayload<E>;
    using Function = std::function<typename detail::ListenerSignature<Payload>::Type>;

    TorviEventHandler() = default;  // empty: not a listener
    template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, TorviEventHandler> && std::constructible_from<Function, F>)
        TorviEventHandler(F&& callable)
        : function(std::make_shared<const Function>(std::forward<F>(callable))) {}

    // Calls the callable with the payload (none for a void payload); an empty handler does nothing.
    template <typename... Data>
    void operator()(const Data&... data) const {
        if (function && *function) (*function)(data...);
    }
    // True when the handler holds a callable.
    explicit operator bool() const { return function && *function; }
    // Same listener: copies of one handler.
    bool operator==(const TorviEventHandler& other) const { return function == other.function; }

private:
    friend class TorviEventManager;
    std::shared_ptr<const Function> function;
};

class TorviEventManager : public Engine::WorldSystem {
public:
    // The running world's bus, created on first use (throws without a runtime). Tests may also build
    // their own bus with the default constructor.
    static TorviEventManager* Instance();

    // Registers `callback` for its id; adding it twice registers it twice. An empty handler is
    // refused with an error in the log.
    template <TorviEventType E>
    void AddListener(const TorviEventHandler<E>& callback) {
        Add(E, callback ? callback.function : nullptr);
    }
    // Unregisters the most recent registration of `callback`; an unknown callback changes nothing.
    // Logs a warning when its id has no listener at all.
    template <TorviEventType E>
    void RemoveListener(const TorviEventHandler<E>& callback) {
        Remove(E, callback.function.get());
    }
    // Drops every listener of `eventType`.
    void RemoveAllListener(TorviEventType eventType);

    // Calls every listener of E with `data`, now. When there is none the event is lost, with a warning
    // logged the first time for each id only (frequent events must not fill the log).
    template <TorviEventType E>
    requires(!std::is_void_v<EventPayload<E>>) void Notify(const EventPayload<E>& data) {
        for (const Registration& listener : Deliveries(E)) Call<E>(listener, data);
    }
    // The same for an id that carries nothing.
    template <TorviEventType E>
    requires std::is_void_v<EventPayload<E>>
    void Notify() {
        for (const Registration& listener : Deliveries(E)) Call<E>(listener);
    }

    // Notify after `delayTime` seconds of game (scaled) time, waiting as a routine of `owner`; the
    // notification is dropped when `owner` is destroyed or deactivated first. A delay of 0 or less
    // notifies before returning. The routine rules apply (engine/core/Component.h): an inactive
    // owner sends nothing, and a listener that throws ends the routine with the error in the log
    // instead of reaching the caller. A null owner is refused with an error. `owner` is not owned;
    // the bus must outlive its routines. The payload is copied and kept until then.
    template <TorviEventType E>
    requires(!std::is_void_v<EventPayload<E>>) void NotifyDelay(EventPayload<E> data,
                                                                Engine::Component* owner, float delayTime) {
        NotifyLater(E, owner, delayTime, [this, data = std::move(data)] { Notify<E>(data); });
    }
    template <TorviEventType E>
    requires std::is_void_v<EventPayload<E>>
    void NotifyDelay(Engine::Component* owner, float delayTime) {
        NotifyLater(E, owner, delayTime, [this] { Notify<E>(); });
    }

    // Whether `eventType` has at least one listener, and how many registrations it has.
    bool HasListeners(TorviEventType eventType) const;
    int ListenerCount(TorviEventType eventType) const;

private:
    // A registration: the handler's shared callable with its type erased. The id it is filed under
    // names that type, so it is only ever called back as the handler type of that id.
    using Registration = std::shared_ptr<const void>;

    template <TorviEventType E, typename... Data>
    static void Call(const Registration& listener, const Data&... data) {
        (*std::static_pointer_cast<const typename TorviEventHandler<E>::Function>(listener))(data...);
    }

    void Add(TorviEventType eventType, Registration listener);
    void Remove(TorviEventType eventType, const void* listener);
    // A copy of the id's registrations, so that listeners that add or remove listeners do not disturb
    // the delivery; empty, with the warning logged once per id, when the id has none.
    std::vector<Registration> Deliveries(TorviEventType eventType) const;
    mutable std::unordered_set<TorviEventType> unheardReported;  // ids already warned about
    void NotifyLater(TorviEventType eventType, Engine::Component* owner, float delayTime,
                     std::function<void()> notify);

    // For each id with listeners, its registrations in order; an id without listeners has no entry.
    std::unordered_map<TorviEventType, std::vector<Registration>> torviEventDictionary;
};

}  // namespace TorviGame
