/*
 * Drives the input commands against a small canvas and compares what the driver reports with what
 * the widgets really received. The fixture lays out a working button, a locked one, one hidden
 * under an image and a text field, each at its own height so that a tap on one cannot land on
 * another by chance. Click counters on the buttons back up the receiver named in the replies.
 * Commands run through the driver's Handle, as JSON text in both directions.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiFixture.h"

// Declared at global scope on purpose: inside the unnamed namespace below, this would name a
// different function with no definition.
void AddInputCommands(Driver& driver);

namespace {
using Json = nlohmann::ordered_json;

// Adds up the drag deltas it receives.
class DragProbe : public Engine::Component,
                  public Engine::IBeginDragHandler,
                  public Engine::IDragHandler,
                  public Engine::IEndDragHandler {
public:
    int begins = 0, ends = 0;
    glm::vec2 total{0.0f};
    void OnBeginDrag(const Engine::PointerEventData&) override { ++begins; }
    // Summing makes the result independent of how the movement is split: five steps of -20 and one
    // of -100 both end at -100.
    void OnDrag(const Engine::PointerEventData& e) override { total += e.delta; }
    void OnEndDrag(const Engine::PointerEventData&) override { ++ends; }
};

class DriverInputTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        driver = std::make_unique<Driver>(*runtime);
        AddInputCommands(*driver);
        canvas = MakeCanvas();
        auto* play = MakeImage(canvas, "Btn_play", {0, 300}, {300, 120})
                         ->GetSceneObject()
                         ->AddComponent<Engine::Button>();
        play->onClick.AddListener([this] { ++playClicks; });
        auto* locked = MakeImage(canvas, "Btn_locked", {0, 0}, {300, 120})
                           ->GetSceneObject()
                           ->AddComponent<Engine::Button>();
        // The button keeps its image, so a tap still hits it; only the click must not arrive.
        locked->interactable = false;
        locked->onClick.AddListener([this] { ++lockedClicks; });
        auto* covered = MakeImage(canvas, "Btn_covered", {0, -300}, {300, 120})
                            ->GetSceneObject()
                            ->AddComponent<Engine::Button>();
        covered->onClick.AddListener([this] { ++coveredClicks; });
        // Added after Btn_covered under the same parent, so it lies on top. With 400 x 200 around
        // the same centre it hides the 300 x 120 button completely.
        MakeImage(canvas, "cover", {0, -300}, {400, 200});
        auto* nameField = MakeImage(canvas, "name", {0, -600}, {600, 100})->GetSceneObject();
        nameField->AddComponent<Engine::InputField>();
        // Comes last so that a frame has run over the finished canvas before the first command
        // arrives.
        Step();
    }
    Json Send(const Json& command) { return Json::parse(driver->Handle(command.dump())); }

    std::unique_ptr<Driver> driver;
    Engine::Canvas* canvas = nullptr;
    int playClicks = 0, lockedClicks = 0, coveredClicks = 0;
};
}  // namespace

TEST_F(DriverInputTest, TapsGoThroughTheEventSystemAndSayWhatReceivedThem) {
    // "hit" is the topmost object under the point and "receiver" the one that took the click. They
    // differ for the locked and the covered button, where a null receiver means that nobody
    // reacted.
    struct Case {
        std::string path;
        Json receiver;
        Json hit;
    };
    std::vector<Case> cases = {
        {"Canvas/Btn_play", "Canvas/Btn_play", "Canvas/Btn_play"},
        {"Canvas/Btn_locked", nullptr, "Canvas/Btn_locked"},
        {"Canvas/Btn_covered", nullptr, "Canvas/cover"},
    };
    for (const auto& c : cases) {
        Json reply = Send({{"op", "tap"}, {"path", c.path}});
        EXPECT_EQ(reply["ok"], true) << reply.dump();
        EXPECT_EQ(reply["receiver"], c.receiver) << c.path;
        EXPECT_EQ(reply["hit"], c.hit) << c.path;
    }
    // Only the first row may click, and exactly once; a command that called onClick directly would
    // raise the other counters too.
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(lockedClicks, 0);
    EXPECT_EQ(coveredClicks, 0);
    // A path that names no object is a failed reply, unlike a tap that lands but finds no
    // receiver, which is still ok.
    EXPECT_EQ(Send({{"op", "tap"}, {"path", "Canvas/none"}})["ok"], false);
}

TEST_F(DriverInputTest, PressHoldsThePointerUntilRelease) {
    // The point is the middle of a 540 x 960 picture. No release follows, so the pointer state has
    // to survive the end of the command.
    EXPECT_EQ(Send({{"op", "press"}, {"at", {270, 480}}})["ok"], true);
    EXPECT_TRUE(Engine::Input::PointerHeld());
    Step(3);
    EXPECT_TRUE(Engine::Input::PointerHeld()) << "still held across frames";
    EXPECT_EQ(Send({{"op", "release"}})["ok"], true);
    EXPECT_FALSE(Engine::Input::PointerHeld());
}

TEST_F(DriverInputTest, TypeFocusesTheFieldAndEntersText) {
    Json reply = Send({{"op", "type"}, {"path", "Canvas/name"}, {"text", "Ann"}});
    EXPECT_EQ(reply["ok"], true) << reply.dump();
    EXPECT_EQ(reply["text"], "Ann");
    // Btn_play exists but has no InputField, so the refusal is about the kind of object and not
    // about the path.
    EXPECT_EQ(Send({{"op", "type"}, {"path", "Canvas/Btn_play"}, {"text", "x"}})["ok"], false);
}

TEST_F(DriverInputTest, DragDeliversItsMovementToDragHandlers) {
    // The list covers heights 600 to 800, clear of Btn_play, which ends at 360, so nothing else
    // competes for the drag.
    auto* probe =
        MakeImage(canvas, "list", {0, 700}, {800, 200})->GetSceneObject()->AddComponent<DragProbe>();
    Json reply = Send({{"op", "drag"}, {"path", "Canvas/list"}, {"delta", {-100, 0}}, {"frames", 5}});
    EXPECT_EQ(reply["ok"], true) << reply.dump();
    // One begin and one end, however many frames the movement takes.
    EXPECT_EQ(probe->begins, 1);
    EXPECT_EQ(probe->ends, 1);
    // The half-unit tolerance leaves room for rounding in the summed steps.
    EXPECT_NEAR(probe->total.x, -100.0f, 0.5f);
    EXPECT_NEAR(probe->total.y, 0.0f, 0.5f);
    EXPECT_EQ(Send({{"op", "drag"}, {"path", "Canvas/list"}})["ok"], false) << "a drag needs a target";
}

TEST_F(DriverInputTest, PointsAreWindowPixelsAndThePictureSitsInsideTheBars) {
    // A window wider than the picture: 200 pixels of bar on its left.
    Engine::Screen::SetLetterbox({200, 0, 540, 960});
    // This position is relative to the picture, whereas the tap command takes window pixels, so
    // the bar has to be added. A centre at x 270, for example, is tapped at 470.
    std::optional<glm::vec2> centre =
        Engine::EventSystem::ScreenPositionOf(*Driver::FindObject("Canvas/Btn_play"));
    ASSERT_TRUE(centre);
    Json reply = Send({{"op", "tap"}, {"at", {centre->x + 200, centre->y}}});
    EXPECT_EQ(reply["receiver"], "Canvas/Btn_play") << reply.dump();
    EXPECT_EQ(playClicks, 1);
    // Sent without the bar, an x of 270 would mean 70 inside the picture.
    EXPECT_EQ(Send({{"op", "tap"}, {"at", {centre->x, centre->y}}})["receiver"], nullptr)
        << "the same numbers land 200 pixels to the left, beside the button";
    // The letterbox is set through a static call and would outlive this test, so the layout
    // without bars is put back.
    Engine::Screen::SetLetterbox({0, 0, 540, 960});
}
