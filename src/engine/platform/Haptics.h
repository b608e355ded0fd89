#pragma once
// Haptics: short vibrations of the device. Uses a rumble-capable SDL device where one is present;
// otherwise (desktops, headless runs) each request is only a log line, so tests can see it happened.
namespace Engine {

enum class HapticStrength { Light, Medium, Heavy };

class Haptics {
public:
    static void Vibrate(HapticStrength strength);
    // Requests in this run (world) (tests).
    static int RequestCount();
};

}  // namespace Engine
