// Install attribution: which network a string names, what is stored and held, cash-out eligibility
// and the level events.
#include <gtest/gtest.h>

#include "engine/sdk/Attribution.h"
#include "plugins/AttributionHandler.h"
#include "plugins/PluginFixture.h"

namespace {

class AttributionHandlerTest : public PluginFixture {
protected:
    // Looked up on each call instead of being stored, because NewRuntime replaces the engine and a
    // kept reference could outlive its component.
    Engine::Attribution& Sdk() { return *FindHostComponent<Engine::Attribution>(); }
};

// This is 73 characters long, above the 50 up to which a string counts as the short form.
const std::string kLong = R"({"network":"PromoNet","campaign":"winter","adgroup":"a1","creative":"c7"})";

TEST_F(AttributionHandlerTest, TheAttributionStringNamesTheNetwork) {
    struct Case {
        std::string attribution;
        std::string network;
    };
    // The rows after the short one are all longer than 50 characters (60, 69 and 65), so each
    // yields FREE for its own reason and not for its length. The last has a network, but as a
    // number and not a string.
    const Case cases[] = {
        {kLong, "PromoNet"},
        {R"({"network":"X"})", "FREE"},  // 50 characters or fewer: the short form
        {std::string(60, '{'), "FREE"},  // long but not JSON
        {R"({"campaign":"winter","adgroup":"a1","creative":"c7","more":"padding"})", "FREE"},  // no network
        {R"({"network":42,"campaign":"winter","adgroup":"a1","creative":"c7"})", "FREE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttributionHandler::NetworkOf(c.attribution), c.network) << c.attribution;
}

TEST_F(AttributionHandlerTest, ThePromotionNetworkIsStoredAndHeldAndTurnsCashOutOn) {
    // The remote dollar switch is turned off before BootAds fetches it, so cash-out can later come
    // on only through the promotion network.
    Engine::Settings::SetJson("sdk.remote.values.android_dollar_ui", "0");
    BootAds();
    AttributionHandler* handler = AttributionHandler::Instance();
    // The fixture delivers its empty attribution string after 0.1 s, so 0.3 s is enough for it to
    // have arrived without ending the wait.
    Advance(0.3f);
    EXPECT_TRUE(Sdk().HasHandler()) << "an empty string waits for a later one";
    EXPECT_FALSE(handler->HaveCashOut());
    Sdk().SetAttributionString(kLong);
    Step(2);
    EXPECT_FALSE(Sdk().HasHandler());
    EXPECT_EQ(handler->network, "PromoNet");
    EXPECT_EQ(Engine::Prefs::GetString(AttributionHandler::kNetworkKey), "PromoNet");
    EXPECT_TRUE(handler->FromPromotion());
    EXPECT_TRUE(handler->HaveCashOut());
}

TEST_F(AttributionHandlerTest, TheShortFormStoresFreeAndLeavesTheHeldNetworkOfThisRun) {
    // Stored before the first Instance call, since the handler takes its held network from the
    // preferences when it is created.
    ASSERT_TRUE(Engine::Prefs::SetString(AttributionHandler::kNetworkKey, "OldNet"));
    AttributionHandler* handler = AttributionHandler::Instance();
    EXPECT_EQ(handler->network, "OldNet");
    Sdk().SetAttributionString("organic");
    Step(2);
    EXPECT_FALSE(Sdk().HasHandler());
    EXPECT_EQ(handler->network, "OldNet");
    EXPECT_TRUE(handler->FromPromotion());
    EXPECT_EQ(Engine::Prefs::GetString(AttributionHandler::kNetworkKey), "FREE");
    // NewRuntime keeps the preferences, unlike SetUp, so the new handler reads the FREE that the
    // short string stored.
    NewRuntime();
    EXPECT_EQ(AttributionHandler::Instance()->network, "FREE") << "the next run starts from the stored one";
}

TEST_F(AttributionHandlerTest, CashOutFollowsTheRemoteSwitchForFreeInstalls) {
    BootAds();  // the fixture's remote values switch dollars on
    // No promotion network is held, so the eligibility below rests on the remote switch alone.
    EXPECT_FALSE(AttributionHandler::Instance()->FromPromotion());
    EXPECT_TRUE(AttributionHandler::Instance()->HaveCashOut());
}

TEST_F(AttributionHandlerTest, ALevelCompletionIsReportedAtItsFirstPosition) {
    AttributionHandler* handler = AttributionHandler::Instance();
    // The setting is "2,5,2,x": the entry that is no number is dropped, and the repeated 2 is
    // kept.
    ASSERT_EQ(handler->levelPointList, (std::vector<int>{2, 5, 2}));
    Player().SetDollar(1.5f);
    // Level 3 is not in the list and sends nothing. Level 2 stands at positions 0 and 2 but is
    // sent once, as type 0; level 5 is sent as type 1, its position.
    handler->TrackingLevelComplete(3);
    handler->TrackingLevelComplete(2);
    handler->TrackingLevelComplete(5);
    ASSERT_EQ(Sdk().Events().size(), 2u);
    EXPECT_EQ(Sdk().Events()[0].type, 0);
    EXPECT_EQ(Sdk().Events()[0].name, "com.example.test");
    EXPECT_EQ(Sdk().Events()[0].values.at("level"), "2");
    EXPECT_EQ(Sdk().Events()[0].values.at("dollar"), "1.5");
    EXPECT_EQ(Sdk().Events()[1].type, 1);
}

}  // namespace
