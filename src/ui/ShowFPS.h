#pragma once
// ShowFPS: a frame-rate overlay. Each frame counts; once at least 1000 ms of wall-clock time (the
// device clock) have passed since the last measurement, the shown value becomes frames / elapsed
// seconds, truncated, and the count starts again (the first frame starts the clock). The label
// "fps: <value>" is drawn over the whole interface in a 100 x 100 window-pixel box whose top-left
// corner sits 50 px from the left and 32 px from the top of the window. The value is the running
// world's, shared by every overlay in it; a new runtime starts at 0. No template fields.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace TorviGame {

class ShowFPS : public Engine::Component {
public:
    static constexpr int64_t kMeasureMilliseconds = 1000;

    int64_t mFrameCount = 0;
    int64_t mLastFrameTime = 0;  // device clock, milliseconds

    // The last measured value in the running world (0 before the first measurement).
    static int64_t LastFps();
    // The label the overlay shows now.
    static std::string Label();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int drawSource = 0;
};

}  // namespace TorviGame
