// Start-up of the two run modes: a missing display is a clear failure that installs nothing, and
// headless runs take the screen size from the settings.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Settings.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Returns the setting as JSON text, in the form SetJson takes back. For a key that was not set,
// restoring stores the fallback rather than removing the key.
std::string JsonOr(const char* key, const char* fallback) {
    return Settings::Has(key) ? Settings::GetJson(key) : fallback;
}

// Stopping the platform comes before the base teardown, and runs even after a start that failed.
class PlatformTest : public EngineFixture {
protected:
    void TearDown() override {
        Platform::Stop();
        unsetenv("SDL_VIDEODRIVER");
        EngineFixture::TearDown();
    }
};

}  // namespace

TEST_F(PlatformTest, NoDisplayIsAClearErrorAndInstallsNothing) {
    // Naming a driver SDL does not have makes video start-up fail even on a machine with a
    // display.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    const Result<> started = Platform::StartWindowed(runtime->GetWorld());
    EXPECT_FALSE(started);
    EXPECT_NE(started.error.find("--headless"), std::string::npos) << started.error;
    EXPECT_FALSE(Platform::IsWindowed());
    EXPECT_EQ(RenderSystem::Backend(), nullptr);
    Step();  // the world still runs
}

TEST_F(PlatformTest, HeadlessUsesTheConfiguredScreenAndFixedFrames) {
    // Settings outlive the test, so both values are read before they are overwritten.
    const std::string oldWidth = JsonOr("window.width", "540");
    const std::string oldHeight = JsonOr("window.height", "960");
    Settings::SetJson("window.width", "720");
    Settings::SetJson("window.height", "1280");
    Platform::StartHeadless(runtime->GetWorld());
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
    EXPECT_STREQ(RenderSystem::Backend()->Name(), "null");
    EXPECT_FLOAT_EQ(Platform::NextFrameDelta(), 1.0f / 60.0f);
    // The EXPECT checks above do not leave the test when they fail, so the old values are still
    // put back.
    Settings::SetJson("window.width", oldWidth);
    Settings::SetJson("window.height", oldHeight);
}
