/*
 * Records component callbacks as "name:Callback" strings and compares them with exact lists, which
 * pins both their order and their number. Recorder appends to the shared events list and Take
 * empties it, so an expectation covers what happened since the list was last emptied. Some
 * callbacks fire inside the call that causes them, while Start, the updates and deferred
 * destruction wait for Step, which runs a frame. Two further tests check transforms and do not use
 * the list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
// One list for all Recorders, so the order between different objects is visible as a single
// sequence. It outlives each test, which is why SetUp has to empty it.
std::vector<std::string> events;

// Entries carry the object's name only, so two Recorders on one object could not be told apart.
class Recorder : public Component {
public:
    void Awake() override { events.push_back(Name() + ":Awake"); }
    void OnEnable() override { events.push_back(Name() + ":OnEnable"); }
    void Start() override { events.push_back(Name() + ":Start"); }
    void Update() override { events.push_back(Name() + ":Update"); }
    void LateUpdate() override { events.push_back(Name() + ":LateUpdate"); }
    void OnDisable() override { events.push_back(Name() + ":OnDisable"); }
    void OnDestroy() override { events.push_back(Name() + ":OnDestroy"); }
};

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Done after the base set-up, so anything recorded before or during it is dropped too.
        events.clear();
    }
    // Returns the recorded events and leaves an empty list in one step. Called as a bare
    // statement, it throws away what the set-up part of a test produced.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;
}  // namespace

TEST_F(LifecycleTest, CallbacksRunInOrderAcrossFrames) {
    SceneObject* a = SceneObject::Create("a");
    a->AddComponent<Recorder>();
    // Awake and OnEnable have already run when AddComponent returns, because the object is active;
    // Start waits for the first frame.
    EXPECT_EQ(Take(), (Events{"a:Awake", "a:OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Events{"a:Start", "a:Update", "a:LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (Events{"a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ActivatingAParentWakesItsChildrenParentFirst) {
    SceneObject* parent = SceneObject::Create("p");
    // Switched off before the child and the components exist, so neither AddComponent below wakes
    // anything.
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("c", parent->GetTransform());
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());
    // The child was never switched off itself; it counts as inactive because its parent is.
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Events{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Events{"p:OnDisable", "c:OnDisable"}));
    Step();
    EXPECT_TRUE(Take().empty()) << "inactive objects get no Start or Update";
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Events{"p:OnEnable", "c:OnEnable"})) << "Awake only once";
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* child = SceneObject::Create("c", a->GetTransform());
    // Only the child records, so the events below prove that destroying the parent reaches its
    // descendants.
    child->AddComponent<Recorder>();
    // These references notice the destruction. The raw pointers a and child must not be used after
    // the frame that destroys them.
    Ref<SceneObject> ref(a);
    Ref<Recorder> childRef(child->GetComponent<Recorder>());
    Step();
    Take();

    SceneObject::Destroy(a);
    EXPECT_TRUE(ref) << "still alive until the frame ends";
    EXPECT_TRUE(Take().empty());
    Step();
    // An object marked for destruction still gets its whole last frame, updates included, before
    // it is disabled and destroyed.
    EXPECT_EQ(Take(), (Events{"c:Update", "c:LateUpdate", "c:OnDisable", "c:OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ref.Get(), nullptr);
    // Get gives null for a dead object, while the arrow operator throws instead of following a
    // null pointer.
    EXPECT_THROW((void)ref->Name(), DeadRefError);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    SceneObject* a = SceneObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    Take();
    // Requested before the component's first frame, so that frame still brings Start and both
    // updates ahead of the teardown.
    SceneObject::Destroy(r);
    Step();
    EXPECT_EQ(Take(), (Events{"a:Start", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DisablingAComponentSkipsItsUpdates) {
    SceneObject* a = SceneObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    Step();
    Take();
    r->SetEnabled(false);
    Step();
    r->SetEnabled(true);
    // The frame in between adds no Update or LateUpdate, and switching back on repeats neither
    // Awake nor Start.
    EXPECT_EQ(Take(), (Events{"a:OnDisable", "a:OnEnable"}));
}

TEST_F(LifecycleTest, ChildrenAreFoundByPathAndReparented) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* bg = SceneObject::Create("bg", root->GetTransform());
    SceneObject* ok = SceneObject::Create("Btn_ok", bg->GetTransform());
    EXPECT_EQ(root->GetTransform()->Find("bg/Btn_ok"), ok->GetTransform());
    EXPECT_EQ(root->GetTransform()->Find("bg/missing"), nullptr);
    EXPECT_EQ(ok->GetTransform()->PathFrom(root->GetTransform()), "bg/Btn_ok");

    ok->GetTransform()->SetLocalPosition({1, 2, 3});
    bg->GetTransform()->SetLocalPosition({10, 0, 0});
    // The button's local (1, 2, 3) under bg at (10, 0, 0) is (11, 2, 3) in the world, and
    // SetParent keeps that. It joins after bg, which holds index 0, so its own index is 1.
    ok->GetTransform()->SetParent(root->GetTransform());
    EXPECT_EQ(ok->GetTransform()->Position(), glm::vec3(11, 2, 3)) << "world position kept";
    EXPECT_EQ(ok->GetTransform()->GetSiblingIndex(), 1);
    ok->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(root->GetTransform()->GetChild(0), ok->GetTransform());
}

TEST_F(LifecycleTest, EulerAnglesReadBackAsTheyWereSet) {
    Transform* t = SceneObject::Create("t")->GetTransform();
    // Signs have to survive: -45 must come back as -45, not as 315, which is the same rotation.
    // The tolerance allows for float rounding.
    for (glm::vec3 angles : {glm::vec3(0, 120, 0), glm::vec3(30, -45, 10), glm::vec3(0, 0, 170)}) {
        t->SetLocalEulerAngles(angles);
        glm::vec3 back = t->LocalEulerAngles();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], angles[i], 1e-3f) << i;
    }
}

// Every path that flips a component's state gives the same transitions: a switched-off component
// wakes but never enables, and nothing that never woke hears OnDestroy.
TEST_F(LifecycleTest, EachPathCallsOnlyTheTransitionsThatApply) {
    struct Case {
        const char* name;
        std::function<void(SceneObject*, Recorder*)> act;
        Events expected;
    };
    // Each case gets an inactive object whose Recorder has not woken yet. An object destroyed in
    // that state records nothing at all, not even OnDestroy.
    const std::vector<Case> cases = {
        {"switched off, then activated and deactivated",
         [](SceneObject* o, Recorder* r) {
             // Switching off before waking is silent. Activation then wakes the component without
             // enabling it, so the later deactivation has no OnDisable to send.
             r->SetEnabled(false);
             o->SetActive(true);
             o->SetActive(false);
         },
         {"x:Awake"}},
        {"switched on while the object is inactive",
         [](SceneObject* o, Recorder* r) {
             r->SetEnabled(false);
             r->SetEnabled(true);
             o->SetActive(true);
         },
         {"x:Awake", "x:OnEnable"}},
        {"destroyed without ever being active",
         [](SceneObject* o, Recorder*) { SceneObject::Destroy(o); },
         {}},
        {"component destroyed while switched off",
         [](SceneObject* o, Recorder* r) {
             o->SetActive(true);
             // OnDisable is sent here, so the destruction that follows adds OnDestroy alone and
             // not a second OnDisable.
             r->SetEnabled(false);
             SceneObject::Destroy(r);
         },
         {"x:Awake", "x:OnEnable", "x:OnDisable", "x:OnDestroy"}},
        {"object destroyed while active",
         [](SceneObject* o, Recorder*) {
             o->SetActive(true);
             SceneObject::Destroy(o);
         },
         {"x:Awake", "x:OnEnable", "x:OnDisable", "x:OnDestroy"}},
    };
    for (const Case& c : cases) {
        SceneObject* object = SceneObject::Create("x");
        object->SetActive(false);
        // Tells after the frame whether the case destroyed the object, which the raw pointer
        // cannot.
        const Ref<SceneObject> alive(object);
        c.act(object, object->AddComponent<Recorder>());
        Step();  // runs the deferred destruction; the per-frame calls are not what is checked here
        // Matching on the ending "Update" removes LateUpdate as well.
        std::erase_if(events,
                      [](const std::string& e) { return e.ends_with("Update") || e.ends_with("Start"); });
        EXPECT_EQ(Take(), c.expected) << c.name;
        // A survivor would go on recording during the next case, so it is destroyed in one more
        // frame and its last events are thrown away.
        if (SceneObject* left = alive.Get()) SceneObject::Destroy(left);
        Step();
        Take();
    }
}
