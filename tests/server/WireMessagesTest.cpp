#include "games/WireMessages.h"

#include <gtest/gtest.h>

#include "games/DailyBoards.h"
#include "games/GameService.h"

namespace Corvane {
namespace {

struct BodyCase {
    const char* body;
    bool accepted;
};

TEST(WireMessagesTest, UserDataReadsStrictly) {
    const BodyCase cases[] = {
        {R"({"name":"UserData","UserId":"u","Version":3,"Coin":10,"Dollar":1.5,"Ads":2,"GameData":"x"})",
         true},
        {R"({"name":"UserData","UserId":null,"Version":0,"UserName":null,"Extra":[1,2]})", true},
        {R"({"name":"UserData","Dollar":7})", true},
        {R"({"name":"UserData","Version":2147483648})", false},
        {R"({"name":"UserData","Version":-1})", false},
        {R"({"name":"UserData","Coin":1.5})", false},
        {R"({"name":"UserData","Coin":"10"})", false},
        {R"({"name":"UserData","Coin":-5})", false},
        {R"({"name":"UserData","Dollar":-0.01})", false},
        {R"({"name":"UserData","Dollar":1e300})", false},
        {R"({"name":"UserData","Dollar":"1"})", false},
        {R"({"name":"UserData","UserId":5})", false},
        {R"(["UserData"])", false},
        {R"({"name":"UserData")", false},
    };
    for (const BodyCase& c : cases) EXPECT_EQ(ReadUserData(c.body).ok, c.accepted) << c.body;
    auto msg = ReadUserData(cases[0].body);
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->Version, 3);
    EXPECT_EQ(msg->Table, "crossword");  // a missing key keeps the default
    EXPECT_DOUBLE_EQ(msg->Dollar, 1.5);
}

TEST(WireMessagesTest, CashOutDataReadsOptionalAmountAndRequestId) {
    const BodyCase cases[] = {
        {R"({"name":"CashOutData","UserId":"u","CashOutType":0,"Email":"a@b.co","AdsCount":1,"GameId":null})",
         true},
        {R"({"name":"CashOutData","CashOutType":1,"Amount":40000,"RequestId":"r-1_A"})", true},
        {R"({"name":"CashOutData","CashOutType":2})", false},
        {R"({"name":"CashOutData","CashOutType":0,"Amount":-100})", false},
        {R"({"name":"CashOutData","CashOutType":0,"Amount":0})", false},
        {R"({"name":"CashOutData","CashOutType":0,"Amount":"100"})", false},
        {R"({"name":"CashOutData","CashOutType":0,"RequestId":"has space"})", false},
        {R"({"name":"CashOutData","CashOutType":0,"AdsCount":-1})", false},
    };
    for (const BodyCase& c : cases) EXPECT_EQ(ReadCashOutData(c.body).ok, c.accepted) << c.body;
    auto plain = ReadCashOutData(cases[0].body);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->Amount.has_value());
    EXPECT_TRUE(plain->RequestId.empty());
}

TEST(WireMessagesTest, WritersKeepTheGamesKeyOrderAndNullForNothing) {
    EXPECT_EQ(WriteResultCode("1004"), R"({"name":"ResultCode","Code":"1004"})");
    UserDataMsg user;
    user.UserId = "u1";
    user.Version = 4;
    user.Coin = 12;
    EXPECT_EQ(WriteUserData(user),
              R"({"name":"UserData","UserId":"u1","Version":4,"Table":"crossword","Coin":12,"Dollar":0.0,)"
              R"("Ads":0,"UserName":null,"Avatar":null,"GameData":null})");
    LottoDataMsg lotto{{23, 32, 21, 55, 30, 18}, 1700000000, 1, 10000};
    EXPECT_EQ(WriteLottoData(lotto),
              R"({"name":"LottoData","Number":"23,32,21,55,30,18","Timestamp":1700000000,"RewardType":1,)"
              R"("RewardCount":10000})");
    EXPECT_EQ(WriteRankingInfo({"", 86400}), R"({"name":"RankingInfo","WinnerName":null,"Deadline":86400})");
}

TEST(WireMessagesTest, LottoNumbersAndPayoutAccounts) {
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(IsLottoNumbers(RandomLottoNumbers()));
    const std::pair<const char*, bool> numbers[] = {
        {"23,32,21,55,30,18", true}, {"1,2,3,4,60,40", true}, {"1,1,3,4,5,6", false},
        {"1,2,3,4,61,6", false},     {"1,2,3,4,5,41", false}, {"1,2,3,4,5", false},
        {"1,2,3,4,5,6,", false},     {"1,2,3,4,5,x", false},
    };
    for (auto [text, ok] : numbers) EXPECT_EQ(IsLottoNumbers(text), ok) << text;
    const std::pair<const char*, bool> accounts[] = {
        {"player@example.com", true}, {"a@b.co", true},     {"", false},        {"no-at.example.com", false},
        {"a@b@c.com", false},         {"a b@c.com", false}, {"a@nodot", false}, {"@b.com", false},
    };
    for (auto [text, ok] : accounts) EXPECT_EQ(IsPayoutAccount(text), ok) << text;
}

TEST(WireMessagesTest, PeriodsAndDrawTimesAreUtcDays) {
    EXPECT_EQ(PeriodEnd(0), 86400);
    EXPECT_EQ(PeriodEnd(86399), 86400);
    EXPECT_EQ(PeriodEnd(86400), 2 * 86400);
    EXPECT_EQ(LatestDrawTime(86400 + 10, 0), 86400);
    EXPECT_EQ(LatestDrawTime(86400 + 10, 3600), 3600);
    EXPECT_EQ(LatestDrawTime(86400 + 3600, 3600), 86400 + 3600);
}

}  // namespace
}  // namespace Corvane
