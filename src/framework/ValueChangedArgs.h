#pragma once
// ValueChangedArgs: the payload of a "value changed" event, carrying the value before and after the
// change. The wallet events use it with int32_t (coins) and float (dollars).

namespace TorviGame {

template <typename T>
struct ValueChangedArgs {
    T startValue{};  // the value before the change
    T endValue{};    // the value after the change
};

}  // namespace TorviGame
