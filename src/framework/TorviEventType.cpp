/*
 * Gives each event id a readable name, which NotifyDelay puts in its error message.
 */
#include "framework/TorviEventType.h"

namespace TorviGame {

std::string TorviEventTypeName(TorviEventType eventType) {
    switch (eventType) {
        case TorviEventType::ROTATE_SLOW_START:
            return "ROTATE_SLOW_START";
        case TorviEventType::ROTATE_SLOW_END:
            return "ROTATE_SLOW_END";
        case TorviEventType::Iap_Event:
            return "Iap_Event";
        case TorviEventType::NonConsumableRestore:
            return "NonConsumableRestore";
        case TorviEventType::SceneLoadingStart:
            return "SceneLoadingStart";
        case TorviEventType::MoneyChanged:
            return "MoneyChanged";
        case TorviEventType::CoinChanged:
            return "CoinChanged";
    }
    // Reached by a value cast from a number outside the enum. With no default case, compilers that
    // check enum switches can point out a new id lacking a name.
    return std::to_string(static_cast<int32_t>(eventType));
}

}  // namespace TorviGame
