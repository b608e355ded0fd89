// TearDownGame undoes SetUpGame: the systems it added are gone and the scenes are empty, while the
// world itself (and what the platform installed) stays usable.
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UiSystem.h"
#include "framework/TorviGameFramework.h"
#include "support/EngineFixture.h"

namespace {

class GameSetupTest : public EngineFixture {};

int RootCount() {
    return int(Engine::Scenes::Active()->Roots().size() + Engine::Scenes::Persistent()->Roots().size());
}

}  // namespace

TEST_F(GameSetupTest, TearDownUndoesEverythingSetUpInstalls) {
    Engine::World& world = runtime->GetWorld();
    Engine::Platform::StartHeadless(world);
    const int platformSystems = world.SystemCount();
    WriteData("scenes/Start.json", R"({"roots":[{"name":"Marker"}]})");

    ProgramOptions options;
    options.headless = true;
    SetUpGame(*runtime, options);
    TorviGame::TorviGameFramework::Instance();  // the host, as the start scene's boot makes it
    Step();
    ASSERT_NE(world.Get<Engine::UiSystem>(), nullptr);
    ASSERT_NE(world.Get<Engine::TweenRunner>(), nullptr);
    ASSERT_NE(world.Get<Engine::PhysicsWorld>(), nullptr);
    ASSERT_GT(world.SystemCount(), platformSystems);
    ASSERT_GT(RootCount(), 0);

    TearDownGame(*runtime);
    EXPECT_EQ(world.Get<Engine::UiSystem>(), nullptr);
    EXPECT_EQ(world.Get<Engine::TweenRunner>(), nullptr);
    EXPECT_EQ(world.Get<Engine::PhysicsWorld>(), nullptr);
    EXPECT_EQ(RootCount(), 0) << "the game's objects went while their systems still ran";
    EXPECT_NE(world.Get<Engine::RenderSystem>(), nullptr)
        << "the platform's systems are the platform's to stop";
    Step();  // the world runs on without the game
    EXPECT_EQ(RootCount(), 0);
    Engine::Platform::Stop();
}
