#pragma once
// AdsPosition: where an interstitial is asked for; each has its own remotely tuned show chance.
enum class AdsPosition { GameStart = 0, GameMiddle = 1, GameEnd = 2 };

inline const char* AdsPositionName(AdsPosition position) {
    switch (position) {
        case AdsPosition::GameStart:
            return "GameStart";
        case AdsPosition::GameMiddle:
            return "GameMiddle";
        case AdsPosition::GameEnd:
            return "GameEnd";
    }
    return "Other";
}
