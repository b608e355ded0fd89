// The hub's token and dollar counters: a gain counts up over a second, a loss shows at once, listening
// only while active; dollars rounded to cents (halves to even), hidden without cash-out, and the press
// that opens cash-out.
#include <gtest/gtest.h>

#include "framework/TorviEventManager.h"
#include "hub/popups/GlimraCoinDisplay.h"
#include "hub/popups/GlimraMoneyDisplay.h"
#include "hub/popups/HubPopupFixture.h"

namespace hub_popups_test {
namespace {

// Places a counter part under the hub, changes the player's balance and compares the text it
// shows, with or without frames in between. Whether a frame runs is the point of many checks: a
// gain needs time to count up, while a loss or a change in dollars must be there as soon as the
// setter returns.
class CountersTest : public HubPopupFixture {
protected:
    // Uses EXPECT because gtest's ASSERT cannot be used in a function that returns a value. A
    // missing template gives null, which the caller has to check.
    Engine::SceneObject* Place(const char* part) {
        auto source = Engine::Resources::Load<Engine::Template>(std::string("Hub/Parts/") + part);
        EXPECT_NE(source, nullptr) << part;
        return source ? Engine::Instantiate(*source, hub->GetTransform()) : nullptr;
    }
};

TEST_F(CountersTest, AGainCountsUpOverASecondAndALossShowsAtOnce) {
    Player().SetCoin(100);
    Engine::SceneObject* counter = Place("CoinCounter");
    ASSERT_NE(counter, nullptr);
    auto* coins = counter->GetComponent<GlimraCoinDisplay>();
    EXPECT_EQ(coins->Shown(), "100");

    Player().SetCoin(250);
    Step(1);
    EXPECT_TRUE(coins->Counting());
    Advance(0.5f);
    // Only known to lie strictly between the two balances, so the test does not fix the curve of
    // the count.
    const int halfway = std::stoi(coins->Shown());
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 250);
    Advance(0.6f);
    EXPECT_FALSE(coins->Counting());
    EXPECT_EQ(coins->Shown(), "250");

    Player().SetCoin(40);
    EXPECT_EQ(coins->Shown(), "40") << "a loss is shown at once";
    EXPECT_FALSE(coins->Counting());

    // The change from 40 to 90 is a gain, but it happens while the counter is off. No frame runs
    // after it is switched on again, so 90 must come from reading the balance anew and not from a
    // count.
    counter->SetActive(false);
    Player().SetCoin(90);
    counter->SetActive(true);
    EXPECT_EQ(coins->Shown(), "90") << "coming back it shows the balance as it is";
}

TEST_F(CountersTest, DollarsAreShownRoundedToCentsWithHalvesToEven) {
    struct Case {
        float dollars;
        const char* text;
    };
    // 0.125 and 0.375 are exact in binary, so both are true halves: 12.5 cents goes down to the
    // even 12, and 37.5 goes up to the even 38. Whole dollars lose their decimals.
    for (const Case& c : {Case{0.125f, "0.12"}, Case{0.375f, "0.38"}, Case{3.0f, "3"}, Case{12.349f, "12.35"},
                          Case{0.0f, "0"}})
        EXPECT_EQ(GlimraMoneyDisplay::CentsText(c.dollars), c.text) << c.dollars;
}

TEST_F(CountersTest, TheDollarCounterHidesWithoutCashOutAndItsPressOpensCashOut) {
    hub->haveCashOut = false;
    Engine::SceneObject* hidden = Place("MoneyCounter");
    Step(1);
    EXPECT_FALSE(hidden->ActiveSelf());

    hub->haveCashOut = true;
    Player().SetDollar(1.5f);
    // A second counter, placed with cash-out already on; the first was placed without it and has
    // switched itself off.
    Engine::SceneObject* counter = Place("MoneyCounter");
    Step(1);
    ASSERT_TRUE(counter->ActiveSelf());
    auto* money = counter->GetComponent<GlimraMoneyDisplay>();
    EXPECT_EQ(money->showText->GetText(), "1.5");
    Player().SetDollar(2.25f);
    // No frame has run since the balance changed, so the dollar counter does not count up as the
    // token counter does.
    EXPECT_EQ(money->showText->GetText(), "2.25");
    counter->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(StubView::enters["RedeemView"], 1);
}

}  // namespace
}  // namespace hub_popups_test
