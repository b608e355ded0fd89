// The hub's one-screen notices: rules texts shown as they stand with only the notice's "{0}" filled
// in, error popups open side by side, the network error's buttons closing before they retry, and the
// help and rating popups' buttons.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "hub/panel/GlimraOfficialRulesView.h"
#include "hub/popups/HubPopupFixture.h"

namespace hub_popups_test {
namespace {

// Checks the placeholder replacement as a plain function, then pushes each notice on the view
// stack and presses its buttons. The texts are read from the popup's nodes after one frame, while
// the stack count is read straight after a press, because closing is immediate. Side effects are
// caught from outside the views: a retry callback records what it sees, and the app keeps a list
// of the addresses it opened.
class NoticeViewsTest : public HubPopupFixture {};

TEST_F(NoticeViewsTest, OnlyThePlaceholderIsReplaced) {
    struct Case {
        const char* text;
        const char* result;
    };
    // Every "{0}" is replaced, and nothing else is treated as a format. Doubled braces are no
    // escape here: in "{{0}}" the inner "{0}" becomes Google and the outer pair stays, where
    // .NET's string.Format would give "{0}".
    const Case cases[] = {
        {"{0} x {0}", "Google x Google"},
        {"{1} and %s", "{1} and %s"},
        {"{{0}}", "{Google}"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlimraOfficialRulesView::ReplaceArgument(c.text, "Google"), c.result);
}

TEST_F(NoticeViewsTest, ARulesTextIsShownAsItStands) {
    // The text is written before the view is pushed, so that it is in place when the view looks up
    // key 1004. Its marks would be altered by any formatting step on the way to the screen.
    WriteFile(Engine::App::ContentOverlay() + "/LTLocalization/EN.json",
              R"({"1004": "Win {0}% or %s%n of {1} prizes"})");
    Stack().Push(std::make_shared<GlimraOfficialRulesViewContext>(*hub, "1004"));
    Step(1);
    EXPECT_EQ(TextOf("OfficialRulesView/frame/rules"), "Win {0}% or %s%n of {1} prizes");
    const std::string notice = TextOf("OfficialRulesView/frame/notice");
    // rfind with position 0 can only match at the very start, which makes this a prefix test. The
    // rest of the notice is left open.
    EXPECT_EQ(notice.rfind("Google is not a sponsor", 0), 0u) << notice;
    Press("OfficialRulesView/frame/close");
    EXPECT_EQ(Stack().Count(), 0u);
}

TEST_F(NoticeViewsTest, ErrorPopupsOpenSideBySide) {
    Stack().Push(std::make_shared<GlimraErrorViewContext>(*hub, "1002"));
    Stack().Push(std::make_shared<GlimraErrorViewContext>(*hub, "1009"));
    Step(1);
    std::vector<std::string> codes;
    // Both popups have the same name, so a lookup by path could not tell them apart. Walking the
    // canvas finds each copy, and children without a "frame/code" node are passed over.
    for (Engine::Transform* child : TorviGame::UIManager::Instance()->Canvas()->Children())
        if (auto* code = child->Find("frame/code"))
            codes.push_back(code->GetSceneObject()->GetComponent<Engine::Text>()->GetText());
    // This must stop the test on a mismatch, because the next lines index both entries.
    ASSERT_EQ(codes.size(), 2u) << "two copies of the popup";
    EXPECT_EQ(codes[0], "Error Code: 1002");
    EXPECT_EQ(codes[1], "Error Code: 1009");
    Stack().Pop();
    Step(1);
    ASSERT_EQ(Stack().Count(), 1u);
    EXPECT_TRUE(Shown("ErrorView")) << "the first one shows again";
    EXPECT_EQ(TextOf("ErrorView/frame/email").rfind("Contact Email: ", 0), 0u);
}

TEST_F(NoticeViewsTest, BothNetworkErrorButtonsCloseAndThenRetryOnce) {
    for (const char* button : {"retry", "quit"}) {
        SCOPED_TRACE(button);
        // Each retry adds the stack size it sees. A single entry of 0 therefore proves two things:
        // the callback ran once, and the popup was already gone by then. A retry that opens a new
        // view would otherwise have its view closed in place of the popup.
        std::vector<size_t> stackAtRetry;
        Stack().Push(std::make_shared<GlimraNetworkErrorViewContext>(
            *hub, [this, &stackAtRetry] { stackAtRetry.push_back(Stack().Count()); }));
        Step(1);
        Press(std::string("NetworkErrorView/frame/") + button);
        EXPECT_EQ(stackAtRetry, std::vector<size_t>{0}) << "retried once, after the popup had closed";
        Step(1);
    }
}

TEST_F(NoticeViewsTest, HelpAndRatingButtons) {
    Stack().Push(std::make_shared<GlimraHelpViewContext>(*hub));
    Step(1);
    Press("HelpView/frame/play");
    EXPECT_EQ(Stack().Count(), 0u);

    Stack().Push(std::make_shared<GlimraRateViewContext>(*hub));
    Step(1);
    // Counted from here because the list may already hold addresses; only the growth by one
    // matters.
    const size_t opened = Engine::App::OpenedURLs().size();
    Press("RateView/frame/rate");
    EXPECT_EQ(Engine::App::OpenedURLs().size(), opened + 1) << "the store page";
    // Rating leaves the popup open, unlike the help popup's button; it takes "later" to close it.
    EXPECT_EQ(Stack().Count(), 1u);
    Press("RateView/frame/later");
    EXPECT_EQ(Stack().Count(), 0u);
}

}  // namespace
}  // namespace hub_popups_test
