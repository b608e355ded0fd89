// Every popup template of the bundle folder opens under its view without a warning or an error: each
// child the view wires is there and every sprite it names is painted.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "hub/popups/HubPopupFixture.h"

namespace hub_popups_test {
namespace {

// Pushes nine popup contexts one after another onto the same context stack, lets each view load
// from the copied bundle folder, and reads the engine log for what went wrong while it opened.
// Four loose hub parts then get the same check, instantiated straight under the fake hub instead
// of through a context. The log is shared by all of them, so it is emptied before each item and
// read before the next; otherwise a message would be counted against the wrong name.
class TemplatesTest : public HubPopupFixture {};

TEST_F(TemplatesTest, EveryViewOpensCleanly) {
    // Factories let one loop build contexts with different constructor arguments, each just before
    // its own push.
    const std::vector<std::pair<const char*, std::function<std::shared_ptr<TorviGame::BaseContext>()>>> views{
        {"DailyRewardView", [this] { return std::make_shared<GlimraDailyRewardViewContext>(*hub); }},
        {"FreeTokenView", [this] { return std::make_shared<GlimraFreeTokenViewContext>(*hub); }},
        {"WinView", [this] { return std::make_shared<GlimraWinViewContext>(*hub); }},
        {"LeftPanelView", [this] { return std::make_shared<GlimraLeftPanelViewContext>(*hub); }},
        {"HelpView", [this] { return std::make_shared<GlimraHelpViewContext>(*hub); }},
        {"OfficialRulesView",
         [this] { return std::make_shared<GlimraOfficialRulesViewContext>(*hub, "1003"); }},
        {"ErrorView", [this] { return std::make_shared<GlimraErrorViewContext>(*hub, "1"); }},
        {"NetworkErrorView", [this] { return std::make_shared<GlimraNetworkErrorViewContext>(*hub, [] {}); }},
        {"RateView", [this] { return std::make_shared<GlimraRateViewContext>(*hub); }},
    };
    for (const auto& [name, context] : views) {
        SCOPED_TRACE(name);
        Engine::Log::Clear();
        Stack().Push(context());
        Step(2);
        EXPECT_TRUE(Shown(name));
        EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Warning), 0);
        EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 0);
        // Popped after the counts, so messages logged while closing are not charged to this view;
        // the next Clear drops them.
        Stack().Pop();
        Step(2);
    }
    for (const char* part : {"CoinCounter", "MoneyCounter", "PromoBanner", "Balloon"}) {
        SCOPED_TRACE(part);
        Engine::Log::Clear();
        EXPECT_NE(Engine::Instantiate(std::string("Hub/Parts/") + part, hub->GetTransform()), nullptr);
        Step(2);
        EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Warning), 0);
        EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 0);
    }
}

}  // namespace
}  // namespace hub_popups_test
