// What the desktop asks of the game: the picture keeps its 9:16 shape in any window (letterbox), the
// game pauses and mutes while the player is away and comes back once, and each XDG folder is found
// where the rules put it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UserFolders.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

TEST(LetterboxTest, TheLargestCentredRectangleOfTheAspectFits) {
    struct Case {
        int outerWidth, outerHeight;
        PixelRect expected;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},       // the configured window: no bars
        {1920, 1080, {656, 0, 607, 1080}},  // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // tall: bars above and below
        {1081, 1920, {0, 0, 1080, 1920}},   // one pixel too wide: width rounds down, never over
        {1, 1000, {0, 499, 1, 1}},          // a sliver still shows a pixel
        {0, 960, {0, 0, 0, 0}},             // minimised to nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.outerWidth) + "x" + std::to_string(c.outerHeight));
        const PixelRect box = FitAspect(c.outerWidth, c.outerHeight, 540, 960);
        EXPECT_EQ(box, c.expected) << box.x << "," << box.y << " " << box.width << "x" << box.height;
    }
}

class PauseProbe : public Component {
public:
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    std::vector<std::string>* log = nullptr;
};

class DesktopPresenceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto backend = std::make_unique<SilentAudioBackend>();
        silent = backend.get();
        AudioSystem::Install(std::move(backend));
        AudioSystem::SetListenerVolume(0.7f);
        Platform::StartHeadless(runtime->GetWorld());
        SceneObject::Create("probe")->AddComponent<PauseProbe>()->log = &events;
    }
    void TearDown() override {
        Platform::Stop();
        AudioSystem::Stop();
        EngineFixture::TearDown();
    }
    SilentAudioBackend* silent = nullptr;
    std::vector<std::string> events;
};

TEST_F(DesktopPresenceTest, AwayPausesAndMutesOnceAndReturnRestoresTheGameVolume) {
    EXPECT_FALSE(Platform::CurrentPresence().paused);
    EXPECT_EQ(Screen::Letterbox(), (PixelRect{0, 0, Screen::Width(), Screen::Height()}));

    Platform::SetFocused(false);
    Platform::SetMinimised(true);  // still away: no second pause
    Presence away = Platform::CurrentPresence();
    EXPECT_TRUE(away.paused && away.muted && !away.focused && away.minimised);
    EXPECT_FLOAT_EQ(silent->ListenerGain(), 0.0f);
    EXPECT_FLOAT_EQ(AudioSystem::ListenerVolume(), 0.7f) << "the game's own volume is kept";

    Platform::SetFocused(true);
    EXPECT_TRUE(Platform::CurrentPresence().paused) << "a minimised window is still away";
    Platform::SetMinimised(false);
    Presence back = Platform::CurrentPresence();
    EXPECT_FALSE(back.paused || back.muted);
    EXPECT_FLOAT_EQ(silent->ListenerGain(), 0.7f);
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume"}));
}

// Sets (or, for nullopt, clears) environment variables for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserFoldersTest, EachFolderFollowsItsVariableOrFallsBackUnderHome) {
    ScopedEnv home("HOME", "/home/p");
    struct Case {
        const char* variable;
        std::optional<std::string> value;
        std::string (*folder)();
        std::string expected;
    } cases[] = {
        {"XDG_CONFIG_HOME", "/c", UserFolders::Config, "/c/torvi"},
        {"XDG_CONFIG_HOME", std::nullopt, UserFolders::Config, "/home/p/.config/torvi"},
        {"XDG_DATA_HOME", "/d", UserFolders::Data, "/d/torvi"},
        {"XDG_DATA_HOME", "relative/d", UserFolders::Data, "/home/p/.local/share/torvi"},  // ignored
        {"XDG_CACHE_HOME", "/k", UserFolders::Cache, "/k/torvi"},
        {"XDG_CACHE_HOME", "", UserFolders::Cache, "/home/p/.cache/torvi"},
        {"XDG_PICTURES_DIR", "/pics", UserFolders::Pictures, "/pics"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value.value_or("(unset)"));
        ScopedEnv set(c.variable, c.value);
        EXPECT_EQ(c.folder(), c.expected);
    }
}

}  // namespace
