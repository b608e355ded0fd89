// The driver's window command in a headless run: focus changes simulated by the driver pause and
// mute the game, and requests it cannot carry out are refused in words.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "engine/platform/Platform.h"
#include "support/EngineFixture.h"

namespace {
using Json = nlohmann::ordered_json;

class DriverWindowTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Started between the two other steps: it needs the runtime's world from the base, and the
        // driver is created once the platform is running.
        Engine::Platform::StartHeadless(runtime->GetWorld());
        driver = std::make_unique<Driver>(*runtime);
        AddWindowCommands(*driver);
    }
    void TearDown() override {
        // Stopped before the base tears down, because the platform was started on the world that
        // the base's runtime provides.
        Engine::Platform::Stop();
        EngineFixture::TearDown();
    }
    Json Send(const std::string& line) { return Json::parse(driver->Handle(line)); }
    std::unique_ptr<Driver> driver;
};

TEST_F(DriverWindowTest, FocusLossPausesAndMutesUntilFocusReturns) {
    // Without "do" the command changes nothing and only reports. These first values are the
    // baseline that shows the later pause comes from the focus change.
    Json start = Send(R"({"op":"window"})");
    EXPECT_EQ(start["windowed"], false);
    // An ordered_json object keeps its keys in insertion order and compares them in that order, so
    // this also fixes the sequence x, y, width, height.
    EXPECT_EQ(start["letterbox"], (Json{{"x", 0}, {"y", 0}, {"width", 540}, {"height", 960}}));
    EXPECT_EQ(start["paused"], false);

    Json away = Send(R"({"op":"window","do":"focus","focused":false})");
    EXPECT_EQ(away["focused"], false);
    EXPECT_EQ(away["paused"], true);
    EXPECT_EQ(away["muted"], true);
    // Both flags must clear from the focus event alone, with no separate request to resume or
    // unmute.
    Json back = Send(R"({"op":"window","do":"focus","focused":true})");
    EXPECT_EQ(back["paused"], false);
    EXPECT_EQ(back["muted"], false);
}

// The rows cover a missing and a wrongly typed argument, two actions that need a real window,
// which a headless run does not have, and an unknown action, whose refusal lists the known ones.
TEST_F(DriverWindowTest, RequestsItCannotCarryOutAreRefused) {
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {R"({"op":"window","do":"focus"})", "\"focused\" must be true or false"},
        {R"({"op":"window","do":"focus","focused":"no"})", "\"focused\" must be true or false"},
        {R"({"op":"window","do":"fullscreen","on":true})", "no window to make full screen"},
        {R"({"op":"window","do":"resize","width":10,"height":10})", "no window to resize"},
        {R"({"op":"window","do":"shake"})",
         "\"do\" must be focus, minimise, fullscreen, resize or screenshotKey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Json reply = Send(c.line);
        EXPECT_EQ(reply["ok"], false);
        // value() falls back to an empty text when the reply has no "error", so the check fails
        // with the dumped reply instead of an exception.
        EXPECT_NE(reply.value("error", "").find(c.error), std::string::npos) << reply.dump();
    }
    // Focus is what the first two rows tried to change, so it is the state read back.
    EXPECT_EQ(Send(R"({"op":"window"})")["focused"], true) << "a refused request changes nothing";
}

}  // namespace
