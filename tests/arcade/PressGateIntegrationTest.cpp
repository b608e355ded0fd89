// The game set up in-process from the build's data, a level playing: presses that begin on a UI
// element never drive the ball, and only the break sound is pitched.
#include <gtest/gtest.h>

#include <memory>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "arcade/IngameManager.h"
#include "arcade/PlayerController.h"
#include "arcade/ServicesManager.h"
#include "arcade/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "screens/HomeViewController.h"
#include "support/TempDir.h"

namespace {
using namespace Engine;

class PressGateIntegrationTest : public ::testing::Test {
protected:
    // The order matters: the settings, data folder and save folder are in place before the Runtime
    // exists and SetUpGame runs, and the fixed seed makes the random draws repeat from run to run.
    // The old paths are read first so that TearDown can put them back for later tests in the same
    // process.
    void SetUp() override {
        Log::SetEchoToStderr(false);
        oldData = App::DataPath();
        oldPersistent = App::PersistentDataPath();
        ASSERT_TRUE(Settings::Load(std::string(TORVI_BUILD_DIR) + "/config/settings.json", "").ok);
        App::SetDataPath(std::string(TORVI_BUILD_DIR) + "/data");
        App::SetPersistentDataPath(temp.Path());
        App::SetHeadless(true);
        Random::Seed(21);
        runtime = std::make_unique<Runtime>();
        Platform::StartHeadless(runtime->GetWorld());
        SetUpGame(*runtime, ProgramOptions{});
        // The loop is bounded, so a level that does not start fails the assertion below after 600
        // steps instead of hanging the run.
        for (int i = 0; i < 600 && !Playing(); ++i) runtime->Step();
        ASSERT_TRUE(Playing());
        ASSERT_NE(HomeViewController::Instance(), nullptr);
        HomeViewController::Instance()->PlayBtn();  // the home screen hands the level over after its delay
        // Stepping lets the delayed handover happen; it stops as soon as isHome clears, or after
        // 120 steps.
        for (int i = 0; i < 120 && IngameManager::Instance()->isHome; ++i) runtime->Step();
        ball = PlayerController::Instance();
    }
    // Runs in reverse order of the setup: the game and the platform still work on the runtime's
    // world, so the runtime goes last.
    void TearDown() override {
        TearDownGame(*runtime);
        Platform::Stop();
        runtime.reset();
        App::SetDataPath(oldData);
        App::SetPersistentDataPath(oldPersistent);
    }
    // A missing manager counts as not playing, so this can be polled from the first step, before a
    // level exists.
    static bool Playing() {
        IngameManager* level = IngameManager::Instance();
        return level && level->GetIngameState() == IngameState::Ingame_Playing;
    }
    glm::vec2 Middle() const { return {Screen::Width() * 0.5f, Screen::Height() * 0.4f}; }

    TempDir temp;
    std::string oldData, oldPersistent;
    std::unique_ptr<Runtime> runtime;
    PlayerController* ball = nullptr;
};
}  // namespace

TEST_F(PressGateIntegrationTest, APressThatBeginsOnTheUiNeverDrivesTheBall) {
    // Anchors from 0 to 1 with zero size stretch the image over the whole canvas, so Middle()
    // falls on it whatever the screen size.
    auto cover = Template::Parse(
        R"({ "name": "Cover", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
        "components": [ { "type": "Image", "color": "#00000020" } ] })",
        "test/Cover");
    SceneObject* canvas = Scenes::Active()->FindRoot("Canvas");
    ASSERT_NE(canvas, nullptr);
    SceneObject* covering = Instantiate(*cover, canvas->GetTransform());
    runtime->Step();

    Input::InjectPointer(PointerAction::Down, Middle());
    runtime->Step(30);
    EXPECT_FALSE(ball->isTouchingScreen) << "the press began on the UI";
    covering->SetActive(false);  // the element goes while the press lasts: it still does not count
    runtime->Step(10);
    EXPECT_FALSE(ball->isTouchingScreen);
    // The release ends the blocked press. The same point is then pressed again with the cover
    // inactive, which shows that the place was not the reason for the refusal.
    Input::InjectPointer(PointerAction::Up, Middle());
    runtime->Step();

    Input::InjectPointer(PointerAction::Down, Middle());
    runtime->Step(2);
    EXPECT_TRUE(ball->isTouchingScreen) << "a press on the playfield drives the ball";
    Input::InjectPointer(PointerAction::Up, Middle());
    runtime->Step();
}

TEST_F(PressGateIntegrationTest, OnlyTheBreakSoundIsPitched) {
    SoundManager* sounds = ServicesManager::Instance()->GetSoundManager();
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(sounds->breakSource && sounds->soundSource);
    IngameManager* level = IngameManager::Instance();
    Input::InjectPointer(PointerAction::Down, Middle());
    // Holding the press drives the ball through the stacks. Three broken stacks give a share above
    // zero, so the pitch has something to rise with; the step limit ends the loop if the ball gets
    // stuck.
    for (int i = 0; i < 300 && level->currentBrokenStack < 3; ++i) runtime->Step();
    Input::InjectPointer(PointerAction::Up, Middle());
    runtime->Step();
    ASSERT_GE(level->currentBrokenStack, 3);
    EXPECT_GT(sounds->breakSource->Pitch(), 1.0f) << "rises with the share of the level broken";
    EXPECT_FLOAT_EQ(sounds->soundSource->Pitch(), 1.0f) << "the other sounds keep their pitch";
}
