#pragma once
// IngameState: the state of one level. A level starts in Ingame_GameOver so that its first
// Ingame_Playing is a change listeners hear.
#include <cstdint>

enum class IngameState : int32_t {
    Ingame_Playing = 0,
    Ingame_Revive = 1,
    Ingame_GameOver = 2,
    Ingame_CompletedLevel = 3,
};

const char* IngameStateName(IngameState state);
