/*
 * Gives the arcade's two state enums as text, spelled like their enumerators. Neither switch has a
 * default, so a compiler that warns about unhandled enumerators can point out a new state without
 * a name; a value outside the cases yields "?".
 */
#include "arcade/IngameState.h"
#include "arcade/PlayerState.h"

const char* IngameStateName(IngameState state) {
    switch (state) {
        case IngameState::Ingame_Playing:
            return "Ingame_Playing";
        case IngameState::Ingame_Revive:
            return "Ingame_Revive";
        case IngameState::Ingame_GameOver:
            return "Ingame_GameOver";
        case IngameState::Ingame_CompletedLevel:
            return "Ingame_CompletedLevel";
    }
    return "?";
}

const char* PlayerStateName(PlayerState state) {
    switch (state) {
        case PlayerState::Player_Prepare:
            return "Player_Prepare";
        case PlayerState::Player_Living:
            return "Player_Living";
        case PlayerState::Player_Died:
            return "Player_Died";
        case PlayerState::Player_CompletedLevel:
            return "Player_CompletedLevel";
    }
    return "?";
}
