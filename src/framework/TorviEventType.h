#pragma once
// TorviEventType: the fixed set of ids on the event bus, and the payload type each one carries. The
// values are part of the game's vocabulary and never change; new ids are appended, each with its
// entry in the payload table below (an id without one cannot be sent or listened to).
#include <cstdint>
#include <string>

#include "framework/IapEventArgs.h"
#include "framework/ValueChangedArgs.h"

namespace TorviGame {

enum class TorviEventType : int32_t {
    ROTATE_SLOW_START = 0,     // not published
    ROTATE_SLOW_END = 1,       // not published
    Iap_Event = 2,             // a purchase completed or failed
    NonConsumableRestore = 3,  // not published
    SceneLoadingStart = 4,     // not published
    MoneyChanged = 5,          // the profile's dollars changed
    CoinChanged = 6,           // the profile's coins changed
};

// The payload table: TorviEventPayload<id>::Type is what Notify sends and listeners receive for that
// id; void means the id carries nothing (listeners take no argument).
template <TorviEventType E>
struct TorviEventPayload;  // declared only, so that an id missing from the table does not compile
template <>
struct TorviEventPayload<TorviEventType::ROTATE_SLOW_START> {
    using Type = void;
};
template <>
struct TorviEventPayload<TorviEventType::ROTATE_SLOW_END> {
    using Type = void;
};
template <>
struct TorviEventPayload<TorviEventType::Iap_Event> {
    using Type = IapEventArgs;
};
template <>
struct TorviEventPayload<TorviEventType::NonConsumableRestore> {
    using Type = void;
};
template <>
struct TorviEventPayload<TorviEventType::SceneLoadingStart> {
    using Type = void;
};
template <>
struct TorviEventPayload<TorviEventType::MoneyChanged> {
    using Type = ValueChangedArgs<float>;
};
template <>
struct TorviEventPayload<TorviEventType::CoinChanged> {
    using Type = ValueChangedArgs<int32_t>;
};

template <TorviEventType E>
using EventPayload = typename TorviEventPayload<E>::Type;

// The id's name as written above ("CoinChanged"); an id outside the set gives its number ("42").
std::string TorviEventTypeName(TorviEventType eventType);

}  // namespace TorviGame
