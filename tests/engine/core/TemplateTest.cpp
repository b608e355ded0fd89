/*
 * Builds objects from JSON templates and from live objects, and checks that fields, references and
 * enabled states arrive intact. Component types are registered by name, their Reflect functions
 * tie JSON keys to members, and Instantiate returns the finished root or null. References written
 * as "@path" are resolved inside each copy before any Awake runs. Damage to a template's structure
 * refuses the whole template, while a bad field value is only logged and the object still loads.
 */
#include <gtest/gtest.h>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
// A plain struct, not a component. Its own Reflect lets a list of them be read from JSON objects,
// as Panel's steps are.
struct Step {
    int count = 0;
    std::string label;
    static void Reflect(Reflector& r) {
        r.Field("count", &Step::count);
        r.Field("label", &Step::label);
    }
};

// Serves as the target of a reference to a component, as opposed to one to an object.
class Label : public Component {
public:
    std::string text;
    static void Reflect(Reflector& r) { r.Field("text", &Label::text); }
};

class Panel : public Component {
public:
    float speed = 0;
    std::vector<int> levels;
    std::vector<Step> steps;
    Ref<SceneObject> button;
    Ref<Label> title;
    // Left out of Reflect on purpose of the check: it is set by Awake and cannot come from the
    // template.
    bool awakeSawTitle = false;
    static void Reflect(Reflector& r) {
        r.Field("speed", &Panel::speed);
        r.Field("levels", &Panel::levels);
        r.Field("steps", &Panel::steps);
        // This and the next field are both written as "@path" in JSON. The type of the member
        // decides whether the object itself or a component on it is stored.
        r.Field("button", &Panel::button);
        r.Field("title", &Panel::title);
    }
    // True only if the reference is resolved and the Label's own text is already loaded. Title
    // sits two levels below the Panel, so this fails if objects wake while the tree is still being
    // filled.
    void Awake() override { awakeSawTitle = title && title->text == "Hello"; }
};

// The "@" paths start below the root, which is also the object holding the Panel. Btn_ok is
// inactive, so the reference to it also covers an object that is switched off.
const char* kPanel = R"({
  "name": "Panel",
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
  "components": [ { "type": "Panel", "speed": 2.5, "levels": [1, 2, 3],
                    "steps": [ { "count": 4, "label": "x" } ],
                    "button": "@bg/Btn_ok", "title": "@bg/Title" } ],
  "children": [
    { "name": "bg", "rect": { "pos": [0, 80], "size": [860, 980] },
      "children": [
        { "name": "Btn_ok", "active": false },
        { "name": "Title", "components": [ { "type": "Label", "text": "Hello" } ] }
      ] }
  ]
})";

class TemplateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The names must match the "type" values in the templates; an unregistered name makes
        // Instantiate fail.
        runtime->Types().Add<Panel>("Panel");
        runtime->Types().Add<Label>("Label");
        WriteData("View/Panel.json", kPanel);
    }
};
}  // namespace

TEST_F(TemplateTest, FieldsAndReferencesResolveInsideTheCopy) {
    SceneObject* a = Instantiate("View/Panel");
    ASSERT_NE(a, nullptr);
    auto* panel = a->GetComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->speed, 2.5f);
    EXPECT_EQ(panel->levels, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(panel->steps.size(), 1u);
    EXPECT_EQ(panel->steps[0].count, 4);
    EXPECT_EQ(panel->steps[0].label, "x");
    EXPECT_EQ(panel->button.Get(), a->GetTransform()->Find("bg/Btn_ok")->GetSceneObject());
    EXPECT_FALSE(panel->button->ActiveSelf());
    EXPECT_TRUE(panel->awakeSawTitle) << "fields and references are set before Awake";

    auto* bg = a->GetTransform()->Find("bg");
    // An entry with a "rect" gets a RectTransform as its transform, and the cast fails for any
    // other kind.
    auto* rect = dynamic_cast<RectTransform*>(bg);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0, 80));
    EXPECT_EQ(rect->Size(), glm::vec2(860, 980));
}

TEST_F(TemplateTest, TwoCopiesAreIndependent) {
    SceneObject* a = Instantiate("View/Panel");
    SceneObject* b = Instantiate("View/Panel");
    ASSERT_TRUE(a && b);
    auto* pa = a->GetComponent<Panel>();
    auto* pb = b->GetComponent<Panel>();
    EXPECT_NE(pa->title.Get(), pb->title.Get());
    // Both copies come from the same template, so a shared Label would show this change in the
    // second one as well.
    pa->title->text = "changed";
    EXPECT_EQ(pb->title->text, "Hello");
    EXPECT_EQ(pb->title->GetTransform()->PathFrom(b->GetTransform()), "bg/Title");
}

TEST_F(TemplateTest, CopyOfALiveObjectPointsIntoTheCopyAndKeepsOutsideReferences) {
    SceneObject* outside = SceneObject::Create("outside");
    SceneObject* a = Instantiate("View/Panel");
    auto* pa = a->GetComponent<Panel>();
    // Differs from the 2.5 in the file, so the copy can only have got it from the live object.
    pa->speed = 7;
    // Points outside the copied tree, so the copy keeps the same target. The title points inside
    // the tree and has to be redirected to the copy's own Label.
    pa->button = outside;
    SceneObject* copy = Instantiate(*a);
    ASSERT_NE(copy, nullptr);
    auto* pc = copy->GetComponent<Panel>();
    EXPECT_FLOAT_EQ(pc->speed, 7.0f);
    EXPECT_EQ(pc->button.Get(), outside);
    EXPECT_EQ(pc->title.Get(),
              copy->GetTransform()->Find("bg/Title")->GetSceneObject()->GetComponent<Label>());
}

TEST_F(TemplateTest, ErrorsNameWhatIsMissingAndGiveNoObject) {
    struct Case {
        std::string file, text, expected;
    };
    // An empty file name means that nothing is written and the template does not exist. The nested
    // case shows that a missing template further down fails the whole build.
    std::vector<Case> cases = {
        {"", "", "template \"View/Nope\" not found"},
        {"View/Bad.json", R"({"name":"Bad","components":[{"type":"Ghost"}]})",
         "unknown component type \"Ghost\""},
        {"View/Nested.json", R"({"name":"N","children":[{"template":"View/Gone"}]})",
         "template \"View/Gone\""},
        {"View/Broken.json", "{ not json", "is not a JSON object"},
    };
    for (const auto& c : cases) {
        Log::Clear();
        // Templates are asked for without their extension, so the five characters of ".json" are
        // cut: "View/Bad.json" becomes "View/Bad".
        std::string path = c.file.empty() ? "View/Nope" : c.file.substr(0, c.file.size() - 5);
        if (!c.file.empty()) WriteData(c.file, c.text);
        // Counted before the attempt, so a root that was started and then abandoned would show as
        // one too many.
        size_t roots = Scenes::Active()->Roots().size();
        EXPECT_EQ(Instantiate(path), nullptr) << path;
        EXPECT_GE(Log::Count(c.expected), 1) << path;
        EXPECT_EQ(Scenes::Active()->Roots().size(), roots) << "nothing half-built is left behind";
    }
}

TEST_F(TemplateTest, ABadFieldValueIsLoggedAndTheRestStillLoads) {
    WriteData("View/Odd.json",
              R"({"name":"Odd","components":[{"type":"Panel","speed":"fast","levels":[5]}]})");
    SceneObject* odd = Instantiate("View/Odd");
    ASSERT_NE(odd, nullptr);
    // The bad "speed" stands before "levels" in the file, and reading carries on past it.
    EXPECT_EQ(odd->GetComponent<Panel>()->levels, std::vector<int>{5});
    EXPECT_GE(Log::Count("field \"speed\""), 1);
}

// Files a player's data folder or a content bundle could hold: each is refused with a sentence naming
// the problem, nothing half-built stays, and the engine goes on.
TEST_F(TemplateTest, MalformedTemplatesAreRefusedWithoutStoppingTheGame) {
    struct Case {
        std::string text, expected;
    };
    std::string deep = R"({"name":"d"})";
    // Each turn wraps the text in one more parent, which gives 301 objects nested in each other
    // with the innermost one.
    for (int i = 0; i < 300; ++i) deep = R"({"name":"d","children":[)" + deep + "]}";
    // The messages name the template and, once it is known, the object that holds the bad entry.
    // The template that lists itself as a child has to be detected, since building it would never
    // end.
    const Case cases[] = {
        {R"({"name":5})", "\"name\" of an entry of template View/Bad must be a text, not 5"},
        {R"({"name":"A","children":[{"name":{"x":1}}]})",
         "\"name\" of an entry of template View/Bad, object A"},
        {R"({"name":"A","components":[{"type":7}]})",
         "\"type\" of a component of template View/Bad, object A must be a text, not 7"},
        {R"({"name":"A","components":[{"type":null}]})", "must be a text, not null"},
        {R"({"name":"A","components":[{"speed":1}]})", "has no \"type\""},
        {R"({"name":"A","components":["Panel"]})",
         "a component of template View/Bad, object A is not a JSON object"},
        {R"({"name":"A","components":{"type":"Panel"}})",
         "\"components\" of template View/Bad, object A must be a list"},
        {R"({"name":"A","children":{"name":"B"}})",
         "\"children\" of template View/Bad, object A must be a list"},
        {R"({"name":"A","children":[{"template":"View/Bad"}]})",
         "template \"View/Bad\" used by template View/Bad, object A contains itself"},
        {R"({"name":"A","children":[{"template":"View/Panel","name":3}]})",
         "\"name\" of an entry of template View/Bad, object A must be a text"},
        {R"({"name":"A","components":[{"type":"Panel","speed":1e400}]})", "number overflow"},
        {"[1e400]", "is not a JSON object"},
        {deep, "nests objects more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        // All cases use the same path, so a template still held from the previous case could be
        // used in place of the new text.
        Resources::Clear();
        Log::Clear();
        WriteData("View/Bad.json", c.text);
        size_t roots = Scenes::Active()->Roots().size();
        SceneObject* built = nullptr;
        // The assignment sits inside the macro so that the result can still be checked after it.
        EXPECT_NO_THROW(built = Instantiate("View/Bad"));
        EXPECT_EQ(built, nullptr);
        EXPECT_GE(Log::Count(c.expected), 1) << (Log::History().empty() ? "" : Log::History().back().message);
        EXPECT_EQ(Scenes::Active()->Roots().size(), roots) << "nothing half-built is left behind";
    }
    // Inside a test, members of the fixture are looked up first, so this runs a frame and does not
    // create the struct of the same name.
    Step();
    EXPECT_NE(Instantiate("View/Panel"), nullptr) << "the engine goes on";
}

TEST_F(TemplateTest, FieldValuesBeyondTheirTypeAreRefusedNotWrapped) {
    struct Case {
        std::string fields, expected;
    };
    // Cut to 32 bits, 4294967296 would become 0, -2147483649 would become 2147483647 and
    // 18446744073709551615 would become -1. 1e300 fits a double but neither an int nor a float.
    // 2.5 is refused for having a fraction, not for its size.
    const Case cases[] = {
        {R"("levels":[4294967296])", "number out of range"},
        {R"("levels":[-2147483649])", "number out of range"},
        {R"("levels":[1e300])", "number out of range"},
        {R"("levels":[2.5])", "expected an integer"},
        {R"("speed":1e300)", "number out of range"},
        {R"("steps":[{"count":18446744073709551615}])", "number out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Resources::Clear();
        Log::Clear();
        WriteData("View/Odd.json", R"({"name":"Odd","components":[{"type":"Panel",)" + c.fields + "}]}");
        SceneObject* odd = Instantiate("View/Odd");
        ASSERT_NE(odd, nullptr) << "a bad field is logged; the object still loads";
        auto* panel = odd->GetComponent<Panel>();
        EXPECT_FLOAT_EQ(panel->speed, 0.0f);
        // Holds whether a refused element is left out or stays in the list as zero; both loops
        // accept either.
        for (int level : panel->levels) EXPECT_EQ(level, 0) << "no wrapped value";
        for (const auto& step : panel->steps) EXPECT_EQ(step.count, 0);
        EXPECT_GE(Log::Count(c.expected), 1);
    }
    WriteData("View/Whole.json",
              R"({"name":"W","components":[{"type":"Panel","levels":[3.0, -2147483648]}]})");
    SceneObject* whole = Instantiate("View/Whole");
    ASSERT_NE(whole, nullptr);
    // 3.0 counts as an integer because it has no fraction, and -2147483648 is the lowest value a
    // 32-bit int can hold.
    EXPECT_EQ(whole->GetComponent<Panel>()->levels, (std::vector<int>{3, -2147483648}));
}

namespace {
// Counts instead of setting a flag, so being enabled twice would show as well.
class Switch : public Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};
}  // namespace

TEST_F(TemplateTest, ADisabledComponentStaysDisabledInCopiesAndNeverEnables) {
    runtime->Types().Add<Switch>("Switch");
    // "enabled" is a key of the component entry itself, next to "type". The Label leaves it out
    // and starts enabled.
    WriteData("View/Switched.json",
              R"({"name":"S","components":[{"type":"Switch","enabled":false},{"type":"Label"}]})");
    SceneObject* fromFile = Instantiate("View/Switched");
    ASSERT_NE(fromFile, nullptr);
    auto* off = fromFile->GetComponent<Switch>();
    EXPECT_FALSE(off->Enabled());
    EXPECT_EQ(off->enables, 0);
    EXPECT_TRUE(fromFile->GetComponent<Label>()->Enabled());

    SceneObject* live = SceneObject::Create("live");
    // The object is active, so AddComponent enables the Switch once before it is switched off. The
    // live count is 1, and the 0 expected of the copy belongs to the copy alone.
    live->AddComponent<Switch>()->SetEnabled(false);
    SceneObject* copy = Instantiate(*live);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Switch>();
    EXPECT_FALSE(copied->Enabled()) << "the copy of a switched-off component is switched off";
    EXPECT_EQ(copied->enables, 0);
    // The copy is only switched off, not broken: turning it on sends its first and single
    // OnEnable.
    copied->SetEnabled(true);
    EXPECT_EQ(copied->enables, 1);
}
