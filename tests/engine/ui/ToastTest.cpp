#include "engine/ui/Toast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

class ToastTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetEchoToStderr(false); }

    Engine::Runtime runtime;  // the toasts of this world

    // The text on screen, "" when none.
    static std::string OnScreen() {
        const Engine::ToastMessage* toast = Engine::Toast::Current();
        return toast ? toast->text : "";
    }
};

TEST_F(ToastTest, QueuedToastsShowOneAfterAnotherEachForItsFullTime) {
    Engine::Toast::Update(1.0f);  // nothing to expire
    EXPECT_EQ(Engine::Toast::Current(), nullptr);

    Engine::Toast::Show("first", 1.0f);
    Engine::Toast::Show("second", 2.0f);
    Engine::Toast::Show("third", 0.0f);  // no duration: the long one
    // History lists toasts as soon as they are queued, before the later two have been shown.
    EXPECT_EQ(Engine::Toast::History(), (std::vector<std::string>{"first", "second", "third"}));

    struct Step {
        float advance;
        std::string onScreen;
    };
    // Had the 0.4 s been carried over, "second" would have 1.6 s left and the 1.9 s step would
    // already show "third".
    const Step steps[] = {
        {0.0f, "first"},
        {0.9f, "first"},
        {0.5f, "second"},  // the 0.4 s beyond the first are not taken from the second
        {1.9f, "second"},
        {0.2f, "third"},
        {Engine::Toast::kLongSeconds - 0.1f, "third"},
        {0.2f, ""},
    };
    for (const Step& step : steps) {
        Engine::Toast::Update(step.advance);
        EXPECT_EQ(OnScreen(), step.onScreen) << "after " << step.advance;
    }
    EXPECT_EQ(Engine::Toast::RemainingSeconds(), 0.0f);
}

}  // namespace
