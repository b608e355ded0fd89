// Social login: the sheet, "first login" only for a login that succeeded, profile fields applied
// only where the answer has them, the paused game behind the sheet, and sharing the store page.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/sdk/SocialLogin.h"
#include "plugins/FacebookManager.h"
#include "plugins/PluginFixture.h"

namespace {

class FacebookManagerTest : public PluginFixture {
protected:
    Engine::SocialLogin& Sdk() { return *FindHostComponent<Engine::SocialLogin>(); }
    // Logs in and answers the sheet; returns what the first-login callback heard (-1: not called).
    int LoginAnswering(bool allow) {
        // The callback writes to this local by reference, so it has to run before the function
        // returns. The two frames after the answer give it time to do so.
        int heard = -1;
        FacebookManager::Instance()->Login([&heard](bool first) { heard = first ? 1 : 0; });
        Step(2);
        EXPECT_TRUE(Sdk().SheetOpen());
        EXPECT_TRUE(Sdk().Answer(allow));
        Step(2);
        return heard;
    }
};

TEST_F(FacebookManagerTest, OnlyTheFirstLoginThatSucceededIsTheFirstLogin) {
    // A cancelled login still calls back, with false, and stores no key. That is why the next
    // login, the first to succeed, still counts as the first.
    EXPECT_EQ(LoginAnswering(false), 0) << "a cancelled login is not the first";
    EXPECT_FALSE(Engine::Prefs::HasKey(FacebookManager::kFirstLoginKey));
    EXPECT_FALSE(FacebookManager::Instance()->IsLoggedIn());
    EXPECT_EQ(LoginAnswering(true), 1);
    EXPECT_TRUE(FacebookManager::Instance()->IsLoggedIn());
    // Logging out ends the session but does not make the next login a first one again.
    FacebookManager::Instance()->LogOut();
    EXPECT_FALSE(FacebookManager::Instance()->IsLoggedIn());
    EXPECT_EQ(LoginAnswering(true), 0);
}

TEST_F(FacebookManagerTest, TheGameStandsStillWhileTheSheetCoversIt) {
    // Login is called without a callback here, so a null one has to be accepted.
    FacebookManager::Instance()->Login(nullptr);
    Step(2);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    Sdk().Answer(true);
    // The time scale is back at 1 as soon as Answer returns, with no frame stepped in between.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(FacebookManagerTest, TheProfileAnswerFillsTheRecordAndMissingFieldsKeepTheirValues) {
    // The fixture's profile answer has the name Ann and the id 42 but no picture, so the first two
    // old values are replaced and the avatar stays.
    Player().SetFacebookName("Old name");
    Player().SetFacebookId("old-id");
    Player().SetAvatar("http://old.example/pic.png");
    LoginAnswering(true);
    EXPECT_EQ(Player().FacebookName(), "Ann");
    EXPECT_EQ(Player().FacebookId(), "42");
    EXPECT_EQ(Player().Avatar(), "http://old.example/pic.png") << "the answer had no picture";

    struct Case {
        const char* answer;
        const char* name;
        const char* id;
    };
    // The cases build on one another, starting from Ann and 42. The first changes only the id to
    // 7; the second sets the name to Bo, and its null id leaves the 7; the third cannot be parsed
    // and leaves both.
    for (const Case& c : {Case{R"({"id":"7"})", "Ann", "7"}, Case{R"({"name":"Bo","id":null})", "Bo", "7"},
                          Case{"not json", "Bo", "7"}}) {
        FacebookManager::Instance()->ApplyProfile(c.answer);
        EXPECT_EQ(Player().FacebookName(), c.name) << c.answer;
        EXPECT_EQ(Player().FacebookId(), c.id) << c.answer;
    }
}

TEST_F(FacebookManagerTest, AProfileErrorChangesNothing) {
    Player().SetFacebookName("Kept");
    // The login itself is still allowed; only the profile request fails. Without the error the
    // name would become Ann.
    Engine::Settings::SetJson("sdk.social.error", "\"graph is down\"");
    LoginAnswering(true);
    EXPECT_EQ(Player().FacebookName(), "Kept");
}

TEST_F(FacebookManagerTest, SharingSharesTheStorePage) {
    bool done = false;
    FacebookManager::Instance()->Share([&] { done = true; });
    Step(1);
    EXPECT_TRUE(done);
    ASSERT_EQ(Sdk().Shares().size(), 1u);
    // The address is the storeDetailsPage setting with the app's identifier appended.
    EXPECT_EQ(Sdk().Shares()[0].url, "https://store.example.com/details?id=com.example.test");
    EXPECT_EQ(Sdk().Shares()[0].title, "Share");
}

}  // namespace
