// Input: events become visible together at the next frame and last exactly one frame, so taps
// that start and end between two frames are never lost.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class InputTest : public EngineFixture {
protected:
    // Input goes into the world after the base fixture's own setup and before the test injects
    // anything.
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Install(runtime->GetWorld());
    }
};

}  // namespace

TEST_F(InputTest, PressHoldReleaseSpanFrames) {
    Input::InjectPointer(PointerAction::Down, {10, 20});
    EXPECT_FALSE(Input::PointerDown());  // not before the next frame
    Step();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(10, 20));

    Input::InjectPointer(PointerAction::Move, {15, 10});
    Step();
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    // The delta is the new position minus the previous one: (15, 10) minus (10, 20) gives (5,
    // -10).
    EXPECT_EQ(Input::PointerDelta(), glm::vec2(5, -10));

    // A frame without events brings the delta back to zero, although the pointer is still held at
    // the same place.
    Step();
    EXPECT_EQ(Input::PointerDelta(), glm::vec2(0, 0));
    Input::InjectPointer(PointerAction::Up, {15, 10});
    Step();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    Step();
    EXPECT_FALSE(Input::PointerUp());
}

// Down and up are edges seen during the frame, while held is the state at its end. A press and
// release in one frame therefore report both edges and no hold.
TEST_F(InputTest, TapWithinOneFrameShowsBothEdges) {
    Input::InjectPointer(PointerAction::Down, {1, 1});
    Input::InjectPointer(PointerAction::Up, {1, 1});
    Step();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
}

TEST_F(InputTest, KeysAndTextLastOneFrame) {
    Input::InjectKey(Key::Back);
    // Text events of one frame are joined in the order they came. The last one is a letter outside
    // ASCII, which must come through whole.
    Input::InjectText("ab");
    Input::InjectText("ç");
    Step();
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_FALSE(Input::KeyDown(Key::Enter));
    EXPECT_EQ(Input::TextTyped(), "abç");
    Step();
    EXPECT_FALSE(Input::BackPressed());
    EXPECT_EQ(Input::TextTyped(), "");
}

// An up event counts only after a down, so a stray release must not show as an edge.
TEST_F(InputTest, ReleaseWithoutPressIsIgnored) {
    Input::InjectPointer(PointerAction::Up, {3, 3});
    Step();
    EXPECT_FALSE(Input::PointerUp());
}
