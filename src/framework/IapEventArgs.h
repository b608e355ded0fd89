#pragma once
// IapEventArgs: the payload of Iap_Event, the result of one purchase.
#include <string>

namespace TorviGame {

struct IapEventArgs {
    bool Success = false;      // the purchase went through
    std::string iapProductId;  // the game's product id on success; the store's product id on failure
};

}  // namespace TorviGame
