// Damaged and hostile bodies, made by mutating valid ones, reach every reader and handler: each gets a
// well-formed answer and nothing crashes or lets a damaged message through as accepted.
#include <gtest/gtest.h>

#include <random>

#include "auth/Signature.h"
#include "games/GameService.h"
#include "games/WireMessages.h"
#include "server/ServiceFixture.h"
#include "store/OpenStore.h"

namespace Corvane {
namespace {

// Damages valid messages at random and sends each result to the readers, to `Job` with a valid
// token and to `SignIn` with a matching signature. A handler must answer every body with status
// 200 and a JSON object that has a text `name`. The seeds run in order against one store, the
// upload before the cash-out, so later bodies meet whatever the earlier ones left. At the end the
// dollar payouts are added up and held against the balance.
std::string Mutate(std::string text, std::mt19937& random) {
    const char alphabet[] = "{}[]\":,0123456789-.eE nultrfa\\'\x01\xff";
    int edits = 1 + static_cast<int>(random() % 4);
    // An edit may leave nothing, and the modulo by the size on the next line needs at least one
    // character.
    for (int e = 0; e < edits && !text.empty(); ++e) {
        size_t at = random() % text.size();
        switch (random() % 4) {
            case 0:
                // `sizeof` counts the terminating null, so one is taken off to keep it out of the
                // choice. The alphabet favours JSON's own characters and adds a control byte and
                // 0xff, which is never valid in UTF-8.
                text[at] = alphabet[random() % (sizeof alphabet - 1)];
                break;
            case 1:
                // Removes one to eight characters; `erase` stops at the end of the text when fewer
                // remain.
                text.erase(at, 1 + random() % 8);
                break;
            case 2:
                text.insert(at, 1, alphabet[random() % (sizeof alphabet - 1)]);
                break;
            default:
                text.resize(at);
                break;
        }
    }
    return text;
}

bool IsResultCodeOrMessage(const std::string& body) {
    // With exceptions off, bad JSON gives a discarded value, which is not an object, so the checks
    // after it are not reached.
    auto json = nlohmann::json::parse(body, nullptr, false);
    return json.is_object() && json.contains("name") && json["name"].is_string();
}

TEST(MutatedMessagesIntegrationTest, EveryReaderAndHandlerAnswersDamagedBodies) {
    auto store = OpenStore("sqlite::memory:", 1);
    ASSERT_TRUE(store) << store.error;
    ServiceClock clock;
    ServiceSettings settings;
    // The same key signs the bodies below, so they pass the signature check and their content gets
    // tested.
    settings.signingKey = "fuzz-key";
    GameService service(**store, clock, settings);
    Reply signedIn =
        service.SignIn(AuthBody("fuzz-device", ""), SignBody("fuzz-key", AuthBody("fuzz-device", "")));
    ASSERT_FALSE(signedIn.token.empty());
    PlayerRecord record;
    record.userId = nlohmann::json::parse(signedIn.body)["UserId"];
    record.version = 2;
    record.dollar = 100;
    const std::string seeds[] = {
        UserDataBody(record),
        R"({"name":"CashOutData","UserId":")" + record.userId +
            R"(","CashOutType":0,"Email":"a@b.co","AdsCount":0,"GameId":null,"Amount":100,"RequestId":"x1"})",
        R"({"name":"RequestCode","UserId":null,"Code":"0002"})",
        AuthBody("fuzz-device", "fb"),
    };
    // A fixed seed gives the same 1600 bodies on each run, so a failing body comes up again.
    std::mt19937 random(12345);
    for (const std::string& seed : seeds) {
        for (int i = 0; i < 400; ++i) {
            std::string body = Mutate(seed, random);
            (void)ReadMessageName(body);
            (void)ReadUserData(body);
            (void)ReadCashOutData(body);
            (void)ReadRequestCode(body);
            (void)ReadAuthRequest(body);
            Reply job = service.Job(body, signedIn.token);
            EXPECT_EQ(job.status, 200) << body;
            EXPECT_TRUE(IsResultCodeOrMessage(job.body)) << body;
            // Signed after the damage, so a refusal comes from the content and not from a stale
            // signature.
            Reply auth = service.SignIn(body, SignBody("fuzz-key", body));
            EXPECT_EQ(auth.status, 200) << body;
            EXPECT_TRUE(IsResultCodeOrMessage(auth.body)) << body;
        }
    }
    // Whatever got through, no payout exceeded the balance.
    double paid = 0;
    auto rows = (*store)->ListCashOuts("");
    ASSERT_TRUE(rows);
    for (const CashOutRow& row : *rows)
        if (row.kind == PayoutKind::Dollars) paid += row.amount;
    // 100 is the balance in the upload seed.
    EXPECT_LE(paid, 100.0);
}

}  // namespace
}  // namespace Corvane
