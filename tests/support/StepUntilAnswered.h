#pragma once
// StepUntilAnswered: steps frames in real time, since answers come over loopback, until the transport
// has no request in flight (ten seconds at the most); whether none is left.
#include <chrono>
#include <thread>

#include "engine/core/Runtime.h"
#include "service/NetManager.h"

inline bool StepUntilAnswered(Engine::Runtime& runtime, const TorviGame::NetManager& net) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        runtime.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (net.InFlight() > 0 && std::chrono::steady_clock::now() < deadline);
    return net.InFlight() == 0;
}
