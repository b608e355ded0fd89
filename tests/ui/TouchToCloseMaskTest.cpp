/*
 * Checks what a tap on a view's mask does while another view lies on top of the stack. Dim and
 * Badge are pushed in that order and Dim's mask is tapped twice: with touchMaskToClose set the
 * stack shrinks from 2 to 1 to 0, otherwise it stays at 2.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/ui/EventSystem.h"
#include "ui/ViewFixture.h"

using namespace TorviGame;
using namespace views_test;

namespace {

// A dimmed view that stays visible under others (the plain BaseView does not hide on pause), and a
// small badge view opened over it that leaves the dimmer uncovered.
std::string DimJson(bool touchMaskToClose) {
    return R"({ "name": "Dim", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
      "components": [ { "type": "BaseView", "touchMaskToClose": )" +
           std::string(touchMaskToClose ? "true" : "false") + R"( } ],
      "children": [ { "name": "mask", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
                      "components": [ { "type": "Image", "color": "#00000080" } ] } ] })";
}

class TouchToCloseMaskTest : public ViewFixture {};

}  // namespace

TEST_F(TouchToCloseMaskTest, ATapOnTheMaskPopsTheTopViewWhicheverItIs) {
    struct Case {
        bool touchMaskToClose;
        size_t stackAfterFirstTap, stackAfterSecondTap;
    };
    for (const Case& c : {Case{true, 1, 0}, Case{false, 2, 2}}) {
        SCOPED_TRACE(c.touchMaskToClose ? "closes on tap" : "ignores taps");
        WriteData("View/Dim.json", DimJson(c.touchMaskToClose));
        WriteData("View/Badge.json", ViewJson("Badge"));
        // Both rounds write View/Dim.json under the same path with different content, so what the
        // first round loaded must be dropped.
        Engine::Resources::Clear();
        UIManager::Instance()->Init();
        Step();
        // Discards calls recorded before this round's pushes.
        Take();

        Stack().Push(Context("Dim"));
        Stack().Push(Context("Badge"));
        // The pointer serves both taps: the first one closes Badge, so Dim and its mask are still
        // there for the second.
        Engine::SceneObject* mask = Root()->Find("Dim/mask")->GetSceneObject();
        Engine::EventSystem::TapObject(mask);
        EXPECT_EQ(Stack().Count(), c.stackAfterFirstTap);
        if (c.touchMaskToClose) {
            EXPECT_EQ(Take(), (Calls{"Badge#1:InitOnce", "Badge#1:Enter", "Badge#1:Exit"}))
                << "the badge on top closed, not the dimmed view";
        }
        Engine::EventSystem::TapObject(mask);
        EXPECT_EQ(Stack().Count(), c.stackAfterSecondTap);
        // Makes the next round's Badge number 1 again.
        nextSerial = 1;
    }
}
