// The lotto: draws read strictly, the judging's adjustment at its edges, and the page, picker and
// tickets under a fake hub: the local draw, refused draws, ten pending tickets, quick pick and a hit
// paid once, the tickets view with its weights, and the help.
#include <gtest/gtest.h>

#include <set>

#include "HubGamesFixture.h"
#include "data/GlimLottoNumberData.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hub/ViewParts.h"
#include "hubgames/GlimraLottoAddNumberView.h"
#include "hubgames/GlimraLottoController.h"
#include "hubgames/GlimraLottoNumbersView.h"
#include "hubgames/LottoRules.h"
#include "hubgames/LottoTickets.h"
#include "service/TimeManager.h"

namespace {

using LottoRules::Numbers;

TEST(LottoRulesTest, ADrawReadsOnlyAsSixNumbersInRange) {
    // The first five numbers run from 1 to 60 and the sixth from 1 to 40, so "60,1,2,3,4,40" sits
    // on both upper edges, and 61 or a final 41 is one too many. Empty fields, spaces, a trailing
    // comma and a number too large for 32 bits refuse the whole text.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {{"23,32,21,55,30,18", true}, {"60,1,2,3,4,40", true},         {"1,2,3,4,5", false},
                 {"1,2,3,4,5,6,7", false},    {"61,1,2,3,4,5", false},         {"1,2,3,4,5,41", false},
                 {"0,1,2,3,4,5", false},      {"1,,3,4,5,6", false},           {"1,2,3,4,5,6,", false},
                 {"1, 2,3,4,5,6", false},     {"a,2,3,4,5,6", false},          {"", false},
                 {"-1,2,3,4,5,6", false},     {"99999999999,2,3,4,5,6", false}};
    for (const Case& c : cases) EXPECT_EQ(LottoRules::ParseDraw(c.text).has_value(), c.valid) << c.text;
    EXPECT_EQ(*LottoRules::ParseDraw("23,32,21,55,30,18"), (Numbers{23, 32, 21, 55, 30, 18}));
}

TEST(LottoRulesTest, TheCountdownShowsHoursMinutesAndSeconds) {
    // 3725 is 3600 + 120 + 5. A full day stays at 24 hours and does not turn over to 00.
    EXPECT_EQ(LottoRules::GetFormatTime(3725), "01 :02 :05");
    EXPECT_EQ(LottoRules::GetFormatTime(86400), "24 :00 :00");
    EXPECT_EQ(LottoRules::GetFormatTime(0), "00 :00 :00");
}

TEST(LottoRulesTest, OnlyOneSingleHitWinsAndEveryOtherHitIsMovedToAFreeNumber) {
    const Numbers drawn{10, 20, 30, 40, 50, 5};
    // Takes the place of the random choice: the search for a free number begins at this index
    // whatever range it is given. Indices count from 0, so index 9 stands for number 10.
    auto startAt = [](int start) { return [start](int) { return start; }; };
    {
        // Two tickets hold the blue number of position 0: it moves to one neither holds there.
        LottoRules::HitMatrix matrix{};
        LottoRules::Tally(matrix, {10, 1, 2, 3, 4, 1}, 1);
        LottoRules::Tally(matrix, {10, 2, 3, 4, 5, 2}, 1);
        auto judged = LottoRules::Adjust(matrix, drawn, startAt(9));
        EXPECT_FALSE(judged.won);
        // The search starts at index 9, number 10, which both tickets hold, and the next index,
        // number 11, is free.
        EXPECT_EQ(judged.numbers[0], 11);
        EXPECT_EQ(matrix[0][judged.numbers[0] - 1], 0);
    }
    {
        // Single hits at positions 2 and 4: position 2 wins, position 4 is moved.
        LottoRules::HitMatrix matrix{};
        LottoRules::Tally(matrix, {1, 1, 30, 1, 1, 1}, 1);
        LottoRules::Tally(matrix, {2, 2, 2, 2, 50, 2}, 1);
        // Index 49 is number 50, the very hit at position 4, so the search has to step off it.
        // Both hits count 1, and the earlier position keeps the win.
        auto judged = LottoRules::Adjust(matrix, drawn, startAt(49));
        EXPECT_TRUE(judged.won);
        EXPECT_EQ(judged.numbers[2], 30);
        EXPECT_NE(judged.numbers[4], 50);
    }
    {
        // A ticket of weight 2 counts 2 and never wins.
        LottoRules::HitMatrix matrix{};
        LottoRules::Tally(matrix, drawn, 2);
        auto judged = LottoRules::Adjust(matrix, drawn, startAt(0));
        EXPECT_FALSE(judged.won);
        // Every position held a count of 2, so all six drawn numbers must have moved to numbers
        // that no ticket holds there.
        for (int p = 0; p < 6; ++p) EXPECT_EQ(matrix[p][judged.numbers[p] - 1], 0) << p;
    }
    {
        // The red position searches 40 numbers, wrapping round.
        LottoRules::HitMatrix matrix{};
        LottoRules::Tally(matrix, {1, 2, 3, 4, 6, 5}, 2);
        // Index 4 is number 5, which the ticket holds in the red position, so the next number, 6,
        // is taken.
        EXPECT_EQ(LottoRules::Adjust(matrix, drawn, startAt(4)).numbers[5], 6);
    }
}

class LottoPageTest : public HubGamesFixture {
protected:
    // Init alone does not open the page, so the step belongs here: without it the tests would find
    // neither a draw nor the help.
    void Open() {
        Start();
        page = PlacePage<GlimraLottoController>("Hub/Sweeps/LottoPage", "content/lotto");
        ASSERT_TRUE(page);
        page->Init(*hub);
        Step();  // the page counts as shown once it is still up a frame later
    }
    std::string Text(const std::string& path) {
        Engine::Text* text = ViewParts::TextAt(page->GetTransform(), path);
        return text ? text->GetText() : "<none>";
    }
    // A ticket filled `ago` seconds before now.
    void Ticket(int slot, std::vector<int32_t> numbers, int64_t ago, int32_t weight = 1) {
        // Writes straight into the table row, so a test that looks at the page afterwards calls
        // RefreshUI first. A timestamp above 0 marks a ticket as pending, and a judged one goes
        // back to 0.
        GlimLottoNumberData& t = *Data().glimLottoNumberDataList[slot];
        t.SetNumbers(std::move(numbers));
        t.SetTimestamp(static_cast<int32_t>(TorviGame::TimeManager::Instance()->TimeStamp() - ago));
        t.SetCount(weight);
    }
    Msg::LottoData Draw(const char* numbers, int64_t ago = 0) {
        Msg::LottoData draw;
        draw.Number = numbers;
        draw.Timestamp = TorviGame::TimeManager::Instance()->TimeStamp() - ago;
        draw.RewardType = 0;
        // The prize paid to a ticket does not come from this 500 but from the prize table, as the
        // quick-pick test shows with its 200.
        draw.RewardCount = 500;
        return draw;
    }
    GlimraLottoController* page = nullptr;
};

TEST_F(LottoPageTest, NotSignedInThePageMakesItsOwnDrawDatedOneDayBackAndShowsTheHelp) {
    Open();
    // The draw is dated 86400 seconds back, so its day has just run out and the countdown below
    // stands at zero.
    EXPECT_EQ(TheProfile().LottoTimestamp(), TorviGame::TimeManager::Instance()->TimeStamp() - 86400);
    EXPECT_EQ(TheProfile().LottoNumber(), (std::vector<int32_t>{23, 32, 21, 55, 30, 18}));
    EXPECT_EQ(Text("ball/board/time"), "00 :00 :00");
    EXPECT_EQ(Text("ball/board/reward"), "10000");
    EXPECT_EQ(Text("numbers/my/Text"), "YOUR NUMBERS(0)");
    EXPECT_EQ(TopView(), "LottoHelpView");
}

TEST_F(LottoPageTest, APageHiddenRightAfterItsInitIsOpenedOnlyWhenShown) {
    Start();
    const int32_t held = TheProfile().LottoTimestamp();
    page = PlacePage<GlimraLottoController>("Hub/Sweeps/LottoPage", "content/lotto");
    page->Init(*hub);
    page->GetSceneObject()->SetActive(false);  // the hub shows its first page
    // This is the frame in which the page would have counted as shown, had it not been hidden.
    Step();
    EXPECT_EQ(TopView(), "");
    EXPECT_EQ(TheProfile().LottoTimestamp(), held) << "no draw is asked for while the page is hidden";
    page->GetSceneObject()->SetActive(true);
    // Showing the page opens it at once, with no further frame.
    EXPECT_EQ(TopView(), "LottoHelpView");
    EXPECT_GT(TheProfile().LottoTimestamp(), held);
}

TEST_F(LottoPageTest, MalformedAndOlderDrawsAreRefusedAndTheHeldDrawStays) {
    Open();
    // A copy, so that a draw wrongly taken over could not change the value it is compared with.
    const std::vector<int32_t> held = TheProfile().LottoNumber();
    const int32_t stamp = TheProfile().LottoTimestamp();
    Ticket(0, {1, 2, 3, 4, 5, 6}, 60);
    for (const char* bad : {"1,2,3,4,5", "1,2,3,4,5,41", "61,2,3,4,5,6", "x,2,3,4,5,6", "1,2,3,4,5,6,7"}) {
        // True does not mean accepted: a refused draw returns it as well, and LastRefusal tells
        // why.
        EXPECT_TRUE(page->OnLottoDataBack(Draw(bad)));
        EXPECT_EQ(page->LastRefusal(), "numbers") << bad;
    }
    // Three days back is older than the held draw, which Open dated one day back, so the date
    // refuses it although its numbers are well formed.
    EXPECT_TRUE(page->OnLottoDataBack(Draw("1,2,3,4,5,6", 86400 * 3)));
    EXPECT_EQ(page->LastRefusal(), "older");
    EXPECT_EQ(TheProfile().LottoNumber(), held);
    EXPECT_EQ(TheProfile().LottoTimestamp(), stamp);
    EXPECT_GT(Data().glimLottoNumberDataList[0]->Timestamp(), 0) << "a refused draw judges nothing";
    EXPECT_EQ(page->PrizesPaid(), 0);
}

TEST_F(LottoPageTest, TenPendingTicketsDisableTheAdButton) {
    Open();
    // Nine of the ten slots are filled. The button counts the free ones, so it shows 1 and, after
    // the tenth ticket, 0.
    for (int slot = 0; slot < 9; ++slot) Ticket(slot, {1, 2, 3, 4, 5, 6}, 10);
    page->RefreshUI();
    EXPECT_TRUE(page->AdButtonInteractable());
    EXPECT_EQ(Text("ads/Text"), "ADD NUMBERS (1)");
    Ticket(9, {1, 2, 3, 4, 5, 6}, 10);
    page->RefreshUI();
    EXPECT_EQ(page->PendingCount(), 10);
    EXPECT_FALSE(page->AdButtonInteractable());
    EXPECT_EQ(Text("ads/Text"), "ADD NUMBERS (0)");
    EXPECT_EQ(Text("numbers/my/Text"), "YOUR NUMBERS(10)");
}

TEST_F(LottoPageTest, QuickPickFillsATicketAndAHitAtTheNextDrawPaysRowZeroOnce) {
    Open();
    // The help opened by itself and lies on top; without the pop the stack would not be empty at
    // the end.
    Stack().Pop();  // the help
    page->AddNumber();
    ASSERT_EQ(TopView(), "LottoAddNumberView");
    auto* picker = TorviGame::UIManager::Instance()
                       ->FindSingleUI(Stack().PeekOrNull()->ViewType())
                       ->GetComponent<GlimraLottoAddNumberView>();
    // Three of five blue numbers leave the pick incomplete. That decides what the button does:
    // with numbers still open it picks them all, and once all are set it finishes.
    picker->OnBlueBallClick(4, false);
    picker->OnBlueBallClick(7, false);
    picker->OnBlueBallClick(9, false);
    picker->PickerButtonClick();  // quick pick replaces the three
    ASSERT_TRUE(picker->AllNumberSet());
    std::set<int32_t> blue(picker->ChoosenNumbers().begin(), picker->ChoosenNumbers().begin() + 5);
    // A set drops duplicates, so a size of 5 proves that the blue numbers differ. The sixth is
    // left out because it has its own range and may equal one of them.
    EXPECT_EQ(blue.size(), 5u);
    // A copy, since the picker closes with the next click and must not be read after that.
    const auto chosen = picker->ChoosenNumbers();
    picker->PickerButtonClick();  // done
    Step();
    EXPECT_EQ(TopView(), "");
    EXPECT_EQ(page->PendingCount(), 1);
    const GlimLottoNumberData& ticket = *Data().glimLottoNumberDataList[0];
    EXPECT_EQ(ticket.Numbers(), std::vector<int32_t>(chosen.begin(), chosen.end()));

    // The next draw, an hour later, holds the ticket's first number; the popup is missing here, so the
    // prize flies in at once.
    hub->missing.insert("winViewPrefab");
    // Makes the coming draw newer than the held one and later than the ticket, so it is accepted
    // and judges it.
    Engine::Clock::Shift(3600);
    std::string draw = std::to_string(chosen[0]);
    // The remainder plus 1 always gives a number in range that differs from the chosen one: 7
    // becomes 8, and 60 of 60 becomes 1. Only position 0 matches, which makes the single hit that
    // wins.
    for (int p = 1; p < 6; ++p) draw += "," + std::to_string(chosen[p] % LottoRules::PositionRange(p) + 1);
    const int32_t before = TheProfile().Coin();
    EXPECT_TRUE(page->OnLottoDataBack(Draw(draw.c_str())));
    Step();
    // 200 is the count in the first prize row; the 500 named in the draw is not used.
    EXPECT_EQ(hub->coinFlights, std::vector<int>{200});
    EXPECT_EQ(TheProfile().Coin(), before + 200);
    EXPECT_EQ(ticket.Timestamp(), 0) << "a judged ticket is released";
    EXPECT_TRUE(page->OnLottoDataBack(Draw(draw.c_str())));  // the same draw again pays nothing more
    // The ticket was released by the first judging, so the repeated draw finds nothing to pay.
    EXPECT_EQ(hub->coinFlights.size(), 1u);
}

TEST_F(LottoPageTest, ATicketOutOfRangeFromASnapshotIsReleasedWithoutBeingJudged) {
    Open();
    // Numbers index the hit matrix as number − 1, so 0 and 99 would fall outside it. The last four
    // numbers match the draw, yet nothing may be paid for them.
    Ticket(0, {0, 99, 3, 4, 5, 6}, 60);
    Ticket(1, {1, 2}, 60);
    EXPECT_TRUE(page->OnLottoDataBack(Draw("1,2,3,4,5,6")));
    EXPECT_EQ(Data().glimLottoNumberDataList[0]->Timestamp(), 0);
    EXPECT_EQ(Data().glimLottoNumberDataList[1]->Timestamp(), 0);
    EXPECT_EQ(page->PrizesPaid(), 0);
    // The draw itself is accepted all the same; bad tickets do not hold it back.
    EXPECT_EQ(TheProfile().LottoNumber(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(LottoPageTest, TheTicketsViewListsTicketsAndAnAdRaisesEveryWeight) {
    Open();
    Stack().Pop();  // the help, which stays away once asked to
    Ticket(0, {1, 2, 3, 4, 5, 6}, 60);
    Ticket(3, {7, 8, 9, 10, 11, 12}, 60, 2);
    ViewParts::ButtonAt(page->GetTransform(), "numbers/my")->onClick.Invoke();
    Step();
    auto* view = Shown<GlimraLottoNumbersView>();
    ASSERT_TRUE(view);
    Engine::Transform* rows = view->GetTransform()->Find("frame/numbers");
    // Slots 0 and 3 are filled and the free ones are skipped, so a row's place in the list is not
    // its slot: row 1 shows slot 3.
    ASSERT_EQ(rows->ChildCount(), 2);
    auto cell = [&](int row, int c) {
        // Cells 0 to 5 hold the numbers and cell 6 the weight.
        return ViewParts::TextAt(rows->GetChild(row)->GetChild(c), "Text")->GetText();
    };
    EXPECT_EQ(cell(1, 0), "7");
    EXPECT_EQ(cell(1, 6), "2");
    // Called directly in place of showing an ad. Each weight grows by 1, on the screen and in the
    // table row.
    view->OnAdWatched();
    EXPECT_EQ(cell(0, 6), "2");
    EXPECT_EQ(cell(1, 6), "3");
    EXPECT_EQ(Data().glimLottoNumberDataList[3]->Count(), 3);
    // The first number of the draw the page made for itself when it opened.
    EXPECT_EQ(ViewParts::TextAt(view->GetTransform(), "frame/win/w0/Text")->GetText(), "23");
}

TEST_F(LottoPageTest, TheHelpListsThePrizesAndCanStayAway) {
    Open();
    Engine::SceneObject* help = TopViewObject();
    ASSERT_TRUE(help);
    // Every prize row of the table is listed, tokens and dollars alike.
    const auto& prizes = Data().glimLottoDataList;
    ASSERT_EQ(prizes.size(), 6u);
    // Token rows show their token count. Dollar rows show the dollar amount, so row 3, which also
    // holds 20000, reads "$10".
    const char* shown[] = {"200 tokens", "1000 tokens", "5000 tokens", "$10", "$100", "$1000"};
    for (size_t i = 0; i < prizes.size(); ++i) {
        Engine::Text* row = ViewParts::TextAt(help->GetTransform(), "frame/rewards/" + std::to_string(i));
        ASSERT_TRUE(row) << "prize row " << i << " has no text";
        EXPECT_EQ(row->GetText(), shown[i]);
        EXPECT_TRUE(row->GetSceneObject()->ActiveInHierarchy()) << i;
    }
    ViewParts::ButtonAt(help->GetTransform(), "frame/not_show")->onClick.Invoke();
    ViewParts::ButtonAt(help->GetTransform(), "frame/play")->onClick.Invoke();
    EXPECT_EQ(Engine::Prefs::GetInt(GlimraLottoController::kHelpNotShowKey), 1);
    // Showing the page is what opens the help, so hiding and showing it again stands for a later
    // visit.
    page->GetSceneObject()->SetActive(false);
    page->GetSceneObject()->SetActive(true);
    EXPECT_EQ(TopView(), "") << "the help does not open by itself again";
}

}  // namespace
