// Cash-out from the hub's redeem view and the arcade's view against a scripted peer on loopback:
// inputs shown only when the balance reaches them, the account checked before sending, the exact
// debit on "1005" only, the error toast otherwise, a late answer after the view closed debiting once,
// a reply of another kind failing the request, and a retry sent under the same request id.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "HubGamesFixture.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toast.h"
#include "framework/TorviGameFramework.h"
#include "hub/ViewParts.h"
#include "hubgames/CashOutAccount.h"
#include "hubgames/CashOutContexts.h"
#include "hubgames/CashOutDesk.h"
#include "hubgames/GlimraRedeemView.h"
#include "hubgames/PaypalView.h"
#include "service/NetManager.h"
#include "service/ServerController.h"
#include "support/LoopbackServer.h"
#include "support/StepUntilAnswered.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
// Path of the first cash card under the view's root. Offered and Press append "/ok" and "/input"
// to such a path, so it has to name the card itself and not one of its controls.
constexpr const char* kCash = "wallet/cash_card/card0";
constexpr const char* kGift = "wallet/reward_card/card2";
// Also what the peer answers when no answer is queued, so a test that queues nothing gets its
// request accepted.
constexpr const char* kAccepted = R"({"name":"ResultCode","Code":"1005"})";

// The cases split on what trimming may repair: spaces and tabs around the address go, while a
// space inside it or a control character at its end refuses it.
TEST(CashOutAccountTest, AnAccountIsTrimmedAndMustLookLikeAnAddress) {
    struct Case {
        const char* typed;
        const char* checked;  // nullptr: refused
    } cases[] = {{"player@example.com", "player@example.com"},
                 {"  player@example.com\t", "player@example.com"},
                 {"a.b+c@mail.example.org", "a.b+c@mail.example.org"},
                 {"", nullptr},
                 {"   ", nullptr},
                 {"paypal", nullptr},
                 {"a@b", nullptr},
                 {"@x.com", nullptr},
                 {"a@.com", nullptr},
                 {"a@x.", nullptr},
                 {"a b@x.com", nullptr},
                 {"a@@x.com", nullptr},
                 {"a@b@x.com", nullptr},
                 {"a@x.com\x01", nullptr}};
    for (const Case& c : cases) {
        std::optional<std::string> checked = CashOutAccount::Checked(c.typed);
        // Compared before the value is read, because EXPECT does not stop the test; the check
        // below keeps an empty optional from being dereferenced after a failure here.
        EXPECT_EQ(checked.has_value(), c.checked != nullptr) << c.typed;
        if (checked && c.checked) {
            EXPECT_EQ(*checked, c.checked);
        }
    }
    // 250 letters and "@x.com" make 256 characters of otherwise acceptable form, so the length
    // alone is the reason for the refusal.
    EXPECT_FALSE(CashOutAccount::Checked(std::string(250, 'a') + "@x.com"));
}

// The peer's handler runs on the server's thread while the test steps the runtime, so the two meet
// in `answers` and `requests` under `mutex`. A test queues its answers, presses a card, lets
// Settle bring the reply in, and then reads the profile, the toasts and the recorded requests.
class CashOutIntegrationTest : public HubGamesFixture {
protected:
    void SetUp() override {
        HubGamesFixture::SetUp();
        // The timeout of one second leaves room for the peer's 300 ms delay, so a late answer
        // still arrives as an answer and not as a failure. The settings are merged before the
        // NetManager is created below.
        ASSERT_TRUE(
            Engine::Settings::MergeText(R"({"service":{"baseUrl":"","signingKey":"k","timeoutSeconds":1}})"));
        // The handler captures `this` and uses the fixture's members from another thread, which is
        // why TearDown stops the server while the fixture still exists.
        server.http.Post("/corvane/knife", [this](const httplib::Request& req, httplib::Response& res) {
            std::string answer;
            {
                // The lock covers the queues alone and ends before the sleep below, so the test
                // thread can call Answer or Requests while a late reply is still held back.
                std::lock_guard lock(mutex);
                requests.push_back(Json::parse(req.body));
                // The front is copied before it is popped. One queued answer serves one request,
                // in order of arrival.
                answer = answers.empty() ? std::string(kAccepted) : answers.front();
                if (!answers.empty()) answers.pop_front();
            }
            // "500" is a marker and not a body: the reply gets that status and no content. The
            // cast to void lets the assignment stand in the return statement of a handler without
            // a result.
            if (answer == "500") return void(res.status = 500);
            // rfind with position 0 matches at the start only, so the words "late:" deeper in a
            // body would not count. The prefix has five characters, which substr(5) cuts off
            // before the rest is sent as the body.
            if (answer.rfind("late:", 0) == 0) {
                std::this_thread::sleep_for(300ms);
                answer = answer.substr(5);
            }
            res.set_content(answer, "application/json");
        });
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown. The
        // server is started before its URLs are built below.
        ASSERT_GT(server.Start(), 0);
        Start();
        Engine::SceneObject* host = TorviGame::TorviGameFramework::Instance()->GetSceneObject();
        net = host->AddComponent<TorviGame::NetManager>();
        // The cash-out requests go to the second address, the one with the handler above; this
        // fixture registers no handler for the first.
        net->SetUrl(server.Url("/corvane/auth"), server.Url("/corvane/knife"));
        host->AddComponent<TorviGame::ServerController>();
    }
    // The order matters: the client side is shut down first, then the peer, and then the runtime
    // with the NetManager that `net` points to, all before the base fixture is torn down.
    void TearDown() override {
        Engine::Http::Shutdown();
        server.Stop();
        runtime.reset();
        HubGamesFixture::TearDown();
    }

    // The context is given the fake host, and the view's component is looked up a frame after the
    // push. The pointer is of use only while the view stays open.
    GlimraRedeemView* OpenHubView() {
        Stack().Push(std::make_shared<GlimraRedeemViewContext>(*hub));
        Step();
        return Shown<GlimraRedeemView>();
    }
    // Expects the button and the input to be shown or hidden together, so the state of "ok" can
    // answer for both.
    bool Offered(CashOutView* view, const char* card) {
        Engine::Transform* ok = view->GetTransform()->Find(std::string(card) + "/ok");
        Engine::Transform* input = view->GetTransform()->Find(std::string(card) + "/input");
        EXPECT_EQ(ok->GetSceneObject()->ActiveSelf(), input->GetSceneObject()->ActiveSelf());
        return ok->GetSceneObject()->ActiveSelf();
    }
    // Sets the text and invokes the click directly, without the event system. No hit test or
    // visibility stands in the way, so whatever refuses the request is the view's own logic.
    void Press(CashOutView* view, const char* card, const std::string& account) {
        ViewParts::InputAt(view->GetTransform(), std::string(card) + "/input")->SetText(account);
        ViewParts::ButtonAt(view->GetTransform(), std::string(card) + "/ok")->onClick.Invoke();
    }
    // Steps until the NetManager has its answer and then one frame more before the test looks at
    // the view. A failed ASSERT in here leaves only this helper, and the calling test goes on.
    void Settle() {
        ASSERT_TRUE(StepUntilAnswered(*runtime, *net));
        Step();
    }
    // Has to be called before the press it is meant for, since the server thread takes the answer
    // as soon as the request arrives.
    void Answer(std::string body) {
        std::lock_guard lock(mutex);
        answers.push_back(std::move(body));
    }
    // Locked because the handler may be appending at the same time. Tests index `requests`
    // directly only after Settle, when the answer is in.
    size_t Requests() {
        std::lock_guard lock(mutex);
        return requests.size();
    }
    static std::string LastToast() {
        // Calling back() on an empty history would be undefined, so no toast reads as an empty
        // string.
        const auto& history = Engine::Toast::History();
        return history.empty() ? std::string() : history.back();
    }

    // Declared first and therefore destroyed last, after the mutex and the queues its handler
    // uses; the Stop in TearDown is what ends the handler's work before they go.
    LoopbackServer server;
    std::mutex mutex;
    std::deque<std::string> answers;
    std::vector<Json> requests;
    TorviGame::NetManager* net = nullptr;
};

TEST_F(CashOutIntegrationTest, InputsAreOfferedOnlyWhileTheBalanceReachesThem) {
    // One cent below the $100 threshold, so both cash cards stay closed. The 50000 tokens lie
    // between the second gift price, 40000, and the third, 60000.
    TheProfile().SetDollar(99.99f);
    TheProfile().SetCoin(50000);
    GlimraRedeemView* view = OpenHubView();
    ASSERT_TRUE(view);
    EXPECT_FALSE(Offered(view, "wallet/cash_card/card0"));
    EXPECT_FALSE(Offered(view, "wallet/cash_card/card1"));
    // Size 2 costs 60000 tokens, more than the 50000 held; size 1 below costs 40000 and is within
    // reach.
    view->RewardSelectButtonClick(2);
    EXPECT_FALSE(Offered(view, kGift));
    view->RewardSelectButtonClick(1);
    EXPECT_TRUE(Offered(view, kGift));
    EXPECT_EQ(ViewParts::TextAt(view->GetTransform(), "wallet/reward_card/card2/Text")->GetText(), "$10");
    EXPECT_EQ(ViewParts::TextAt(view->GetTransform(), "wallet/label/cash/count")->GetText(), "99.99");

    // Pressing a card lifts it and, a second later, says what is missing; it can be pressed again later.
    auto* card = ViewParts::ButtonAt(view->GetTransform(), "wallet/cash_card/card0");
    card->onClick.Invoke();
    EXPECT_FALSE(card->Interactable());
    // Just past the second after which the toast appears; the further 6.5 seconds below bring the
    // time since the press to 7.6, when the card accepts a press again.
    Advance(1.1f);
    EXPECT_EQ(LastToast(), "Almost there. Reach $100 to cash out.");
    Advance(6.5f);
    EXPECT_TRUE(card->Interactable());
}

// Played through the event system: a press on a card's input is typing, not a press of the card; a
// pressed card rises without covering the tab labels, which still switch the tab meanwhile.
TEST_F(CashOutIntegrationTest, TypingIsNoCardPressAndARisenCardLeavesTheTabsFree) {
    // $150 is above the threshold, so the inputs that are tapped below are on offer.
    TheProfile().SetDollar(150);
    for (bool hubView : {true, false}) {
        if (hubView) {
            OpenHubView();
        } else {
            Stack().Push(std::make_shared<PaypalViewContext>());
            Step();
        }
        // Looked up through the common base class, so the same steps run for the hub's view and
        // the arcade's.
        CashOutView* view = Shown<CashOutView>();
        ASSERT_TRUE(view);
        Engine::Transform* root = view->GetTransform();
        for (const char* card : {"wallet/cash_card/card0", "wallet/cash_card/card1"}) {
            // The number of toasts is compared and not the last text, because the history keeps
            // growing from card to card.
            const size_t toasts = Engine::Toast::History().size();
            Engine::Button* button = ViewParts::ButtonAt(root, card);
            EXPECT_TRUE(
                Engine::EventSystem::TapObject(ViewParts::ObjectAt(root, std::string(card) + "/input")));
            EXPECT_TRUE(ViewParts::InputAt(root, std::string(card) + "/input")->IsFocused());
            // Longer than the second a pressed card takes to show its toast, so a tap that had
            // reached the card would be seen in both checks below.
            Advance(1.5f);
            EXPECT_TRUE(button->Interactable()) << card << ": typing pressed the card";
            EXPECT_EQ(Engine::Toast::History().size(), toasts) << card;

            EXPECT_TRUE(Engine::EventSystem::TapObject(button->GetSceneObject()));
            // Short of that second, so the card is still risen when the tab label is tapped.
            Advance(0.6f);
            EXPECT_FALSE(button->Interactable()) << card;
            const Engine::TapResult tab =
                Engine::EventSystem::TapObject(ViewParts::ObjectAt(root, "wallet/label/reward"));
            // Had the risen card covered the label, it would have received the tap instead. The
            // page index shows that the label also acted on it.
            EXPECT_EQ(tab.receiver.Get(), ViewParts::ObjectAt(root, "wallet/label/reward")) << card;
            EXPECT_EQ(view->CurrentPageIndex(), 1) << card;
            // Returns to the cash page, where the next card lies, and then waits until the pressed
            // card has come to rest.
            view->OnCashClick();
            Advance(6.5f);
        }
        Stack().Pop();
        Step();
    }
}

TEST_F(CashOutIntegrationTest, AnAccountOfNoPlausibleFormIsRefusedBeforeSending) {
    // Well above the threshold, so a refusal can only come from the account.
    TheProfile().SetDollar(150);
    GlimraRedeemView* view = OpenHubView();
    for (const char* bad : {"", "   ", "paypal", "a@b", "@x.com", "a@x."}) {
        Press(view, kCash, bad);
        EXPECT_EQ(LastToast(), CashOutView::kBadAccountToast) << bad;
    }
    // Settling first means that a request sent by mistake would have reached the peer and been
    // recorded before the count is read.
    Settle();
    EXPECT_EQ(Requests(), 0u);
    EXPECT_FALSE(view->IsWaiting());
}

TEST_F(CashOutIntegrationTest, AnAcceptedRequestDebitsExactlyItsPriceAndOnlyThat) {
    TheProfile().SetDollar(150);
    TheProfile().SetCoin(45000);
    GlimraRedeemView* view = OpenHubView();
    view->RewardSelectButtonClick(1);  // a gift size the tokens cover stays chosen
    Press(view, kCash, "  player@example.com ");
    // No frame has run since the press, so the view is waiting from the moment of sending.
    EXPECT_TRUE(view->IsWaiting());
    Settle();
    EXPECT_FALSE(view->IsWaiting());
    // 150 less the $100 of the cash card leaves 50, while the tokens stay as they were.
    EXPECT_FLOAT_EQ(TheProfile().Dollar(), 50);
    EXPECT_EQ(TheProfile().Coin(), 45000);
    EXPECT_EQ(LastToast(), CashOutView::kAcceptedToast);
    ASSERT_EQ(Requests(), 1u);
    EXPECT_EQ(requests[0]["Email"], "player@example.com") << "the address is sent trimmed";
    // Type 0 marks a cash request and type 1, further down, a gift card.
    EXPECT_EQ(requests[0]["CashOutType"], 0);
    EXPECT_FALSE(Offered(view, kCash)) << "after the debit the cash card is out of reach again";

    Press(view, kGift, "player@example.com");
    Settle();
    // The chosen size 1 costs 40000, so 45000 becomes 5000. The request's Amount is that price in
    // tokens, not the card's value in dollars.
    EXPECT_EQ(TheProfile().Coin(), 5000);
    EXPECT_EQ(requests[1]["CashOutType"], 1);
    EXPECT_EQ(requests[1]["Amount"], 40000);
    EXPECT_FALSE(Offered(view, kGift));
}

TEST_F(CashOutIntegrationTest, AnyOtherCodeShowsItAndDebitsNothing) {
    TheProfile().SetDollar(150);
    GlimraRedeemView* view = OpenHubView();
    // The toast ends with the peer's own code when the reply is a ResultCode, with 1001 when the
    // HTTP status is a failure, and with 1009 when the body is not JSON or names another kind of
    // message.
    struct Case {
        const char* answer;
        const char* code;
    } cases[] = {{R"({"name":"ResultCode","Code":"0000"})", "0000"},
                 {R"({"name":"ResultCode","Code":"1006"})", "1006"},
                 {"500", "1001"},
                 {"not json", "1009"},
                 {R"({"name":"Nobody"})", "1009"},
                 {R"({"name":"LottoData","Number":"1,2,3,4,5,6"})", "1009"}};
    for (const Case& c : cases) {
        Answer(c.answer);
        // The same view serves every case. Nothing is debited, so the card stays within reach, and
        // the next press depends on the previous failure having ended the wait.
        Press(view, kCash, "player@example.com");
        Settle();
        EXPECT_FALSE(view->IsWaiting()) << c.answer;
        EXPECT_EQ(LastToast(), std::string(CashOutView::kErrorToast) + c.code) << c.answer;
    }
    EXPECT_FLOAT_EQ(TheProfile().Dollar(), 150);
}

TEST_F(CashOutIntegrationTest, ALateAcceptanceAfterTheViewClosedDebitsOnce) {
    TheProfile().SetDollar(150);
    GlimraRedeemView* view = OpenHubView();
    Answer(std::string("late:") + kAccepted);
    Press(view, kCash, "player@example.com");
    // The Back key closes the view within two frames, well inside the 300 ms for which the peer
    // holds its answer. `view` must not be used after this.
    Engine::Input::InjectKey(Engine::Key::Back);
    Step(2);
    EXPECT_EQ(TopView(), "");
    // The pending request belongs to the desk, not to the view, so closing the view does not drop
    // it.
    EXPECT_TRUE(CashOutDesk::Instance().Waiting());
    Settle();
    // 150 − 100 = 50, so the debit was made with no view left to make it; a second one would show
    // in the balance and in the count.
    EXPECT_FLOAT_EQ(TheProfile().Dollar(), 50);
    EXPECT_EQ(CashOutDesk::Instance().Debits(), 1);
}

TEST_F(CashOutIntegrationTest, ARetryAfterAnUnansweredRequestKeepsItsRequestId) {
    TheProfile().SetDollar(150);
    GlimraRedeemView* view = OpenHubView();
    Answer("500");
    Press(view, kCash, "player@example.com");
    Settle();
    // The queue is empty again, so this second try is accepted. The first ended in a failed status
    // without a result code, which leaves its outcome open and its id in use.
    Press(view, kCash, "player@example.com");
    Settle();
    ASSERT_EQ(Requests(), 2u);
    EXPECT_EQ(requests[0]["RequestId"], requests[1]["RequestId"]);
    EXPECT_FLOAT_EQ(TheProfile().Dollar(), 50);
    Answer(R"({"name":"ResultCode","Code":"1006"})");
    TheProfile().SetDollar(150);
    // The accepted retry left $50, under the threshold, and so closed the card. The balance is put
    // back by hand, and the card's controls are refreshed to match before the next press.
    view->RefreshInputFieldStatus(view->GetTransform()->Find(kCash), true);
    Press(view, kCash, "player@example.com");
    Settle();
    EXPECT_NE(requests[2]["RequestId"], requests[1]["RequestId"]) << "an answered request is not sent again";
}

TEST_F(CashOutIntegrationTest, TheArcadeViewAsksForTheThresholdOnEveryCard) {
    // $40 is below the $100 threshold while 30000 tokens cover the smallest gift size at 20000.
    // The tokens decide whether the gift is offered, and the dollars whether its request may be
    // sent.
    TheProfile().SetDollar(40);
    TheProfile().SetCoin(30000);
    Stack().Push(std::make_shared<PaypalViewContext>());
    Step();
    PaypalView* view = Shown<PaypalView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(Offered(view, kGift));
    Press(view, kGift, "player@example.com");
    EXPECT_EQ(LastToast(), "Almost there. Reach $100 to cash out.");
    Settle();
    EXPECT_EQ(Requests(), 0u);
    // Exactly the threshold is enough.
    TheProfile().SetDollar(100);
    Press(view, kGift, "player@example.com");
    Settle();
    ASSERT_EQ(Requests(), 1u);
    EXPECT_FALSE(requests[0]["GameId"].is_null()) << "the arcade's controller sends the game's identifier";
    // The size chosen when the view opens costs 20000 tokens, so 30000 becomes 10000.
    EXPECT_EQ(TheProfile().Coin(), 10000);
}

}  // namespace
