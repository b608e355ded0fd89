// The systems a world owns: found by type, run in their phase in the order added, destroyed in
// reverse order of adding, and all gone with the runtime, so the next runtime starts from nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Toast.h"

using namespace Engine;

namespace {

// Shared by all probes: a run adds the name, a destruction adds the name with "~" in front. It
// lives outside the fixture because destructors still write to it while the runtime is being torn
// down.
std::vector<std::string> journal;

// N exists to make separate types, since a world finds its systems by type and refuses a second
// one of the same type. The name serves only as the journal entry, and defaults to "probe1" for
// Probe<1>.
template <int N>
struct Probe : WorldSystem {
    explicit Probe(std::string name = "probe" + std::to_string(N)) : name(std::move(name)) {}
    ~Probe() override { journal.push_back("~" + name); }
    void Run() override { journal.push_back(name); }
    std::string name;
};

// Removes another system while its own phase runs.
struct Remover : WorldSystem {
    void Run() override {
        journal.push_back("remover");
        // This runs each frame, so from the second frame on it also asks to remove a system that
        // is already gone, which must do nothing.
        World::Running().Remove<Probe<2>>();
    }
};

// Holds the runtime by pointer so that a test can destroy it midway and build another.
class WorldSystemTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    // Bound to the first runtime, so it must be declared after it and must not be used once a test
    // has reset the runtime.
    World& world = runtime->GetWorld();
};

}  // namespace

TEST_F(WorldSystemTest, SystemsRunInTheirPhaseInTheOrderAddedAndGoInReverse) {
    // Render is added ahead of Input on purpose: the phase decides first, and the order of adding
    // counts only within a phase.
    world.Add<Probe<1>>(SystemPhase::Render, "render-first");
    world.Add<Probe<2>>(SystemPhase::Input, "input");
    // Added without a phase, this system is owned and destroyed like the others but does not run
    // in a step.
    world.Add<Probe<3>>("state-only");
    world.Add<Probe<4>>(SystemPhase::Render, "render-second");
    runtime->Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "render-first", "render-second"}));

    journal.clear();
    runtime.reset();
    // Destruction ignores phases and follows the order of adding backwards, with the system that
    // has no phase in its place.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"~render-second", "~state-only", "~input", "~render-first"}));
}

TEST_F(WorldSystemTest, GetFindsByTypeNeedAddsOnceAndASecondAddIsRefused) {
    EXPECT_EQ(world.Get<Probe<1>>(), nullptr);
    // The first Need creates the system and the second returns the same object, which the
    // comparison of addresses shows.
    Probe<1>& made = world.Need<Probe<1>>();
    EXPECT_EQ(&world.Need<Probe<1>>(), &made);
    EXPECT_EQ(World::Find<Probe<1>>(), &made);
    EXPECT_THROW(world.Add<Probe<1>>(), std::logic_error);
    world.Remove<Probe<1>>();
    EXPECT_EQ(world.Get<Probe<1>>(), nullptr);
    // A single entry also shows that the refused Add built no second probe, whose destruction
    // would have left another "~probe1".
    EXPECT_EQ(journal, (std::vector<std::string>{"~probe1"}));
}

TEST_F(WorldSystemTest, ASystemRemovedDuringItsPhaseNeitherRunsNorDiesMidPhase) {
    // The remover is added first so that its target is still waiting for its turn in the same
    // phase when it is removed.
    world.Add<Remover>(SystemPhase::Input);
    world.Add<Probe<2>>(SystemPhase::Input, "removed");
    world.Add<Probe<3>>(SystemPhase::Input, "after");
    runtime->Step();
    // Destroyed once the phase is over, after the systems that still ran in it.
    EXPECT_EQ(journal, (std::vector<std::string>{"remover", "after", "~removed"}));
    journal.clear();
    runtime->Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"remover", "after"}));
}

TEST_F(WorldSystemTest, DestroyingTheRuntimeResetsEngineState) {
    Toast::Show("from the first run", 5);
    SceneObject::Create("camera")->AddComponent<Camera>();
    Input::Install(world);
    Input::InjectKey(Key::Back);
    runtime->Step();
    ASSERT_TRUE(Input::BackPressed());
    ASSERT_EQ(Camera::AllActive().size(), 1u);
    Clock::Shift(3600);
    ASSERT_EQ(Clock::ShiftSeconds(), 3600);

    // The old runtime is destroyed before the new one is built. Assigning directly would construct
    // the second while the first still existed.
    runtime.reset();
    runtime = std::make_unique<Runtime>();
    EXPECT_EQ(Toast::Current(), nullptr);
    EXPECT_TRUE(Toast::History().empty());
    EXPECT_TRUE(Camera::AllActive().empty());
    EXPECT_FALSE(Input::BackPressed());
    EXPECT_EQ(Clock::ShiftSeconds(), 0) << "the device clock is the machine's again";
    EXPECT_EQ(runtime->GetWorld().SystemCount(), 3);  // toasts, render registry, input: made by the queries
}

TEST_F(WorldSystemTest, EngineQueriesWithoutARunningWorldAreAProgrammerError) {
    runtime.reset();
    EXPECT_THROW(Toast::Show("nobody", 1), std::logic_error);
    // Find may be asked without a world and answers null, whereas Toast::Show throws because it
    // cannot work without one.
    EXPECT_EQ(World::Find<Probe<1>>(), nullptr);
}
