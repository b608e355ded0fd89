// The wire messages: the exact bytes the game posts and signs, and the strict reading of replies.
#include "service/Msg.h"

#include <gtest/gtest.h>

#include <string>

#include "service/AuthSignature.h"
#include "service/TimeManager.h"

namespace {

constexpr const char* kAuthBody =
    R"({"name":"AuthRequest","DeviceId":"9f86d081884c7d659a2feaa0c55ad015","FacebookId":null,)"
    R"("GameId":"com.torvi.stackknife","Table":"crossword"})";

Msg::AuthRequest SampleAuth() {
    Msg::AuthRequest request;
    request.DeviceId = "9f86d081884c7d659a2feaa0c55ad015";
    request.GameId = "com.torvi.stackknife";
    return request;
}

TEST(AuthSignatureTest, MatchesIndependentVectors) {
    // Computed with md5sum over the exact bytes.
    struct Case {
        const char* key;
        std::string body;
        const char* signature;
    };
    const Case cases[] = {
        {"key", "body", "26e1afea529af54b26049efee9a03a8f"},
        {"r8Kx2mQ7vT4pZ9wLs", kAuthBody, "bb6854132cd798a5142ec7ac9663ec33"},
        // The same fields in another order are another text, so another signature.
        {"r8Kx2mQ7vT4pZ9wLs",
         R"({"name":"AuthRequest","DeviceId":"9f86d081884c7d659a2feaa0c55ad015","GameId":"com.torvi.stackknife",)"
         R"("FacebookId":null,"Table":"crossword"})",
         "90333c2eb440e8b0a3287ec4f75ed1fd"},
    };
    for (const Case& c : cases) EXPECT_EQ(AuthSignature::Sign(c.body, c.key), c.signature) << c.body;
}

TEST(AuthSignatureTest, SignsExactlyTheTextThatIsPosted) {
    // An empty FacebookId is written as null, so the signed text is the one above.
    EXPECT_EQ(Msg::Write(SampleAuth()), kAuthBody);
    Msg::AuthRequest withFacebook = SampleAuth();
    withFacebook.FacebookId = "fb-1";
    EXPECT_NE(AuthSignature::Sign(Msg::Write(withFacebook), "r8Kx2mQ7vT4pZ9wLs"),
              AuthSignature::Sign(kAuthBody, "r8Kx2mQ7vT4pZ9wLs"));
}

TEST(MsgWriteTest, KeysInFieldOrderNullsForNothingAndOurTrailingKeysOnlyWhenSet) {
    Msg::CashOutData cashOut;
    cashOut.UserId = "u-1";
    cashOut.CashOutType = 1;
    cashOut.Email = "a@b.c";
    cashOut.AdsCount = 3;
    EXPECT_EQ(
        Msg::Write(cashOut),
        R"({"name":"CashOutData","UserId":"u-1","CashOutType":1,"Email":"a@b.c","AdsCount":3,"GameId":null})");
    cashOut.Amount = 20000.0f;
    cashOut.RequestId = "r1";
    EXPECT_EQ(Msg::Write(cashOut), R"({"name":"CashOutData","UserId":"u-1","CashOutType":1,"Email":"a@b.c",)"
                                   R"("AdsCount":3,"GameId":null,"Amount":20000.0,"RequestId":"r1"})");

    Msg::UserData upload;
    upload.UserId = "u-1";
    upload.Version = 7;
    upload.Dollar = 0.1f;  // written as the float's shortest text, not 0.10000000149011612
    EXPECT_EQ(Msg::Write(upload),
              R"({"name":"UserData","UserId":"u-1","Version":7,"Table":"crossword","Coin":0,)"
              R"("Dollar":0.1,"Ads":0,"UserName":null,"Avatar":null,"GameData":null})");
}

TEST(MsgReadTest, RepliesReadIntoTheirClassWithDefaultsForMissingKeys) {
    auto reply = Msg::ReadReply(R"({"name":"UserData","UserId":"u-9","Version":3,"Dollar":2.5,"Extra":[1]})");
    ASSERT_TRUE(reply) << reply.error;
    const auto& user = std::get<Msg::UserData>(*reply);
    EXPECT_EQ(user.UserId, "u-9");
    EXPECT_EQ(user.Version, 3);
    EXPECT_FLOAT_EQ(user.Dollar, 2.5f);
    EXPECT_EQ(user.Table, "crossword");
    EXPECT_TRUE(user.GameData.empty());

    auto ranking = Msg::ReadReply(
        R"({"name":"Ranking","Winners":[{"name":"WinnerData","UserName":"A","Coin":9},{"UserName":null,"Coin":1}]})");
    ASSERT_TRUE(ranking) << ranking.error;
    ASSERT_EQ(std::get<Msg::Ranking>(*ranking).Winners.size(), 2u);
    EXPECT_EQ(std::get<Msg::Ranking>(*ranking).Winners[0].Coin, 9);

    auto unknown = Msg::ReadReply(R"({"name":"NoSuchMessage","Code":5})");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(std::get<Msg::Unknown>(*unknown).name, "NoSuchMessage");
}

TEST(MsgReadTest, ServiceTimesAreUnixSecondsTurnedIntoTheGameClock) {
    auto lotto =
        Msg::ReadReply(R"({"name":"LottoData","Number":"23,32,21,55,30,18","Timestamp":1700000000})");
    ASSERT_TRUE(lotto) << lotto.error;
    EXPECT_EQ(std::get<Msg::LottoData>(*lotto).Timestamp,
              TorviGame::TimeManager::FromUnixSeconds(1700000000));
    auto info = Msg::ReadReply(R"({"name":"RankingInfo","WinnerName":"Bo","Deadline":1700086400})");
    ASSERT_TRUE(info) << info.error;
    EXPECT_EQ(std::get<Msg::RankingInfo>(*info).Deadline,
              TorviGame::TimeManager::FromUnixSeconds(1700086400));
}

TEST(MsgReadTest, RefusesBodiesThatAreNotStrictlyWellFormed) {
    const char* bodies[] = {
        "",
        "not json",
        "[]",
        "{}",
        R"({"name":null})",
        R"({"name":5})",
        R"({"name":"ResultCode","Code":1005})",
        R"({"name":"UserData","Version":2147483648})",
        R"({"name":"UserData","Version":-2147483649})",
        R"({"name":"UserData","Version":1.5})",
        R"({"name":"UserData","Version":"3"})",
        R"({"name":"UserData","Coin":true})",
        R"({"name":"UserData","Dollar":-0.01})",
        R"({"name":"UserData","Dollar":10000000.5})",
        R"({"name":"UserData","Dollar":1e400})",
        R"({"name":"UserData","Dollar":"1"})",
        R"({"name":"UserData","GameData":["a"]})",
        R"({"name":"CashOutData","Amount":-5})",
        R"({"name":"Ranking","Winners":{}})",
        R"({"name":"Ranking","Winners":[1]})",
        R"({"name":"Ranking","Winners":[{"Coin":"many"}]})",
        R"({"name":"LottoData","Number":"1,2,3,4,5"})",
        R"({"name":"LottoData","Number":"1,2,3,4,5,6,7"})",
        R"({"name":"LottoData","Number":"1, 2,3,4,5,6"})",
        R"({"name":"LottoData","Number":"1,2,,4,5,6"})",
        R"({"name":"LottoData","Timestamp":4294967296})",
        R"({"name":"RankingInfo","Deadline":null})",
    };
    for (const char* body : bodies) EXPECT_FALSE(Msg::ReadReply(body)) << body;
}

}  // namespace
