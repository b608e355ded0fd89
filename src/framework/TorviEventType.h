#pragma once
// TorviEventType: the fixed set of ids on the event bus. The values are part of the game's vocabulary
// and never change; new ids are appended.
#include <cstdint>
#include <string>

namespace TorviGame {

enum class TorviEventType : int32_t {
    ROTATE_SLOW_START = 0,     // not published
    ROTATE_SLOW_END = 1,       // not published
    Iap_Event = 2,             // payload: IapEventArgs, a purchase completed or failed
    NonConsumableRestore = 3,  // not published
    SceneLoadingStart = 4,     // not published
    MoneyChanged = 5,          // payload: ValueChangedArgs<float>, the profile's dollars changed
    CoinChanged = 6,           // payload: ValueChangedArgs<int32_t>, the profile's coins changed
};

// The id's name as written above ("CoinChanged"); an id outside the set gives its number ("42").
std::string TorviEventTypeName(TorviEventType eventType);

}  // namespace TorviGame
