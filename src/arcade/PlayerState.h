#pragma once
// PlayerState: the state of the ball.
#include <cstdint>

enum class PlayerState : int32_t {
    Player_Prepare = 0,
    Player_Living = 1,
    Player_Died = 2,
    Player_CompletedLevel = 3,
};

const char* PlayerStateName(PlayerState state);
