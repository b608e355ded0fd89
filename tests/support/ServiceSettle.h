#pragma once
// SettleService: steps a driven game until its transport has no request in flight (a few seconds at
// the most, in real time since the answers come over loopback); the last "service" state.
#include <chrono>
#include <thread>

#include "support/ProgramProcess.h"

inline ProgramProcess::Json SettleService(ProgramProcess& game) {
    ProgramProcess::Json state;
    for (int i = 0; i < 600; ++i) {
        game.Send({{"op", "step"}, {"frames", 2}});
        state = game.Send({{"op", "service"}});
        if (state["inFlight"] == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return state;
}
