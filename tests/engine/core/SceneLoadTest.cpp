/*
 * Checks how one scene replaces another, whether it comes from a JSON file or a registered
 * builder, and whether it is loaded directly or in the background. A load request changes nothing
 * until a frame has run, so the tests request, call Step and then look at the active scene. Watch
 * components write to a shared list that shows which objects woke or were torn down, and in what
 * order. Failed loads must leave the previous scene active.
 */
#include <gtest/gtest.h>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
std::vector<std::string> events;
// Records waking and teardown but not enabling, Start or updates, so the lists hold only what a
// scene switch causes.
class Watch : public Component {
public:
    void Awake() override { events.push_back(Name() + ":Awake"); }
    void OnDisable() override { events.push_back(Name() + ":OnDisable"); }
    void OnDestroy() override { events.push_back(Name() + ":OnDestroy"); }
};

class SceneLoadTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        events.clear();
        // The scene file below refers to the component by this name, so it has to be registered
        // before the scene loads.
        runtime->Types().Add<Watch>("Watch");
        // Only Level carries a Watch, so a successful load of this scene adds exactly one event,
        // "Level:Awake".
        WriteData("scenes/Ingame.json", R"({"roots":[
            {"name":"Level","components":[{"type":"Watch"}]},
            {"name":"Camera"},
            {"name":"Canvas","rect":{}}
        ]})");
    }
};
}  // namespace

TEST_F(SceneLoadTest, LoadSwitchesAtTheEndOfTheFrameKeepingSurvivors) {
    SceneObject* keep = SceneObject::Create("keep");
    keep->AddComponent<Watch>();
    Scenes::DontDestroyOnLoad(keep);
    SceneObject* old = SceneObject::Create("old");
    old->AddComponent<Watch>();
    Ref<SceneObject> oldRef(old), keepRef(keep);
    // Drops the two Awake events from the set-up above.
    events.clear();

    Scenes::Load("Ingame");
    EXPECT_EQ(Scenes::ActiveName(), "Untitled") << "nothing changes before the frame ends";
    Step();
    EXPECT_EQ(Scenes::ActiveName(), "Ingame");
    EXPECT_FALSE(oldRef);
    EXPECT_TRUE(keepRef);
    // The old scene is torn down completely before the new one wakes. "keep" has no entry, so the
    // switch neither disabled it nor woke it again.
    EXPECT_EQ(events, (std::vector<std::string>{"old:OnDisable", "old:OnDestroy", "Level:Awake"}));
    EXPECT_NE(Scenes::Active()->Find("Level"), nullptr);
}

TEST_F(SceneLoadTest, BackgroundLoadProgressNeverDecreasesAndWaitsForActivation) {
    auto load = Scenes::LoadAsync("Ingame");
    // Set before the first Step, so all the frames in the loop run with activation held back.
    load->allowSceneActivation = false;
    float last = load->Progress();
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_GE(load->Progress(), last);
        last = load->Progress();
        EXPECT_LE(last, 0.9f);
        EXPECT_TRUE(events.empty()) << "nothing of the new scene wakes before activation";
    }
    // While activation is held back, progress climbs to 0.9 and rests there; the last tenth comes
    // with the switch itself.
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(Scenes::ActiveName(), "Untitled");
    load->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(Scenes::ActiveName(), "Ingame");
    EXPECT_EQ(events, std::vector<std::string>{"Level:Awake"});
}

TEST_F(SceneLoadTest, UnknownSceneIsAnErrorAndNothingChanges) {
    Scenes::Load("Nowhere");
    // Load returns nothing to inspect here, so its failure shows only in the active scene staying
    // the same. The background load also reports it through Failed.
    auto load = Scenes::LoadAsync("Nowhere");
    Step();
    EXPECT_TRUE(load->Failed());
    EXPECT_EQ(Scenes::ActiveName(), "Untitled");
}

TEST_F(SceneLoadTest, RegisteredBuildersMakeScenesToo) {
    // The builder fills the scene it is handed, and its components wake as those of a file do. No
    // scene file is written under this name.
    Scenes::Register("Start", [](Scene& scene) { scene.CreateRoot("Spinner")->AddComponent<Watch>(); });
    Scenes::Load("Start");
    Step();
    EXPECT_EQ(Scenes::ActiveName(), "Start");
    EXPECT_EQ(events, std::vector<std::string>{"Spinner:Awake"});
}

TEST_F(SceneLoadTest, MalformedScenesAreReportedAndTheGameKeepsRunning) {
    struct Case {
        std::string text, expected;
        bool loads;  // the scene still loads, without the broken root
    };
    // A bad entry inside "roots" costs only that entry, and "Kept" loads whether it stands before
    // or after it. If "roots" is not a list or the text does not parse, the whole scene is
    // refused. 1e400 is well-formed JSON but larger than a double can hold, so it counts as a
    // parse failure.
    const Case cases[] = {
        {R"({"roots":[{"name":5},{"name":"Kept"}]})", "\"name\" of an entry of scene Broken must be a text",
         true},
        {R"({"roots":[{"name":"Kept"},{"name":"Odd","components":[{"type":["Watch"]}]}]})",
         "\"type\" of a component of scene Broken, object Odd must be a text", true},
        {R"({"roots":[{"name":"Kept"}, 7]})", "an entry of scene Broken is not a JSON object", true},
        {R"({"roots":{"name":"Kept"}})", "is not a JSON object with a \"roots\" list", false},
        {R"({"roots":[[1e400]]})", "is not valid JSON: number overflow", false},
        {"{\"roots\":[", "is not valid JSON: parse error", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::Clear();
        // Starts each case from Ingame, so a scene left active by the previous case cannot pass
        // for this one's result.
        Scenes::Load("Ingame");
        Step();
        WriteData("scenes/Broken.json", c.text);
        Scenes::Load("Broken");
        EXPECT_NO_THROW(Step());
        EXPECT_EQ(Scenes::ActiveName(), c.loads ? "Broken" : "Ingame");
        if (c.loads) {
            EXPECT_NE(Scenes::Active()->Find("Kept"), nullptr);
        }
        EXPECT_GE(Log::Count(c.expected), 1) << (Log::History().empty() ? "" : Log::History().back().message);
        // The same file goes through the background path, which has to agree on whether the scene
        // loads.
        auto background = Scenes::LoadAsync("Broken");
        EXPECT_NO_THROW(Step(3));
        EXPECT_EQ(background->Failed(), !c.loads);
    }
}
