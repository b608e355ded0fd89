#pragma once
// AccessToken: the bearer token handed out at sign-in. 256 random bits as 64 hex digits; the service
// keeps only its SHA-256, so a copy of the database lets nobody act as a player.
#include <string>
#include <string_view>

namespace Corvane {

struct AccessToken {
    static std::string Generate();
    static std::string Hash(std::string_view token);
    // A token as the game sends it: 64 lower-case hex digits; anything else is not looked up.
    static bool LooksValid(std::string_view token);
};

}  // namespace Corvane
