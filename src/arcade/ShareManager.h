#pragma once
// ShareManager: the picture of the moment the ball died. CreateScreenshot captures the screen at the
// end of the current frame into "screenshot.png" in the persistent data folder, replacing the last one.
#include <string>

#include "engine/core/Component.h"

class ShareManager : public Engine::Component {
public:
    static constexpr const char* kFileName = "screenshot.png";

    void CreateScreenshot();
    // Where the last screenshot went ("" before the first).
    const std::string& ScreenshotPath() const { return screenshotPath_; }
    int ScreenshotCount() const { return screenshotCount_; }

    // Captures now (the end-of-frame step of CreateScreenshot).
    void WriteScreenshotNow();

private:
    std::string screenshotPath_;
    int screenshotCount_ = 0;
};
