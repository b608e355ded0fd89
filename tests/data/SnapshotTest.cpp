/*
 * Checks how the game's progress tables travel through a storage snapshot, one bracketed text of
 * seven quoted parts that each hold a table as a JSON array. The fixture loads the sample tables
 * and then starts recording coin and money changes, so a test sees what its own snapshot causes.
 * Tests pass text to WriteStorageJson or take it from ReadStorageJson, then look at the rows, the
 * saved records, the recorded events and the log. The last test drives the snapshot reader and
 * writer alone, without tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/BallData.h"
#include "data/GlimHomeSpinData.h"
#include "data/GlimLeaderboardData.h"
#include "data/GlimLottoNumberData.h"
#include "data/GlimRaffleData.h"
#include "data/GlimScratchData.h"
#include "data/Profile.h"
#include "data/TableFixture.h"
#include "framework/StorageSnapshot.h"
#include "framework/TorviEventManager.h"
#include "framework/ValueChangedArgs.h"

using TorviGame::StorageSnapshot;
using TorviGame::TorviEventHandler;
using TorviGame::TorviEventManager;
using TorviGame::TorviEventType;
using TorviGame::ValueChangedArgs;

namespace {

// A snapshot as the service keeps them from before quoting: each array wrapped as it is.
const std::string kOldFormSnapshot =
    R"(['[{"id":"0","name":"knife0","unlockTarget":"0","unlockType":0,"ballPrice":0,"stampColor":"#FF0000",)"
    R"("Unlock":1,"LookCount":2},{"id":"1","name":"knife1","unlockTarget":"0","unlockType":0,"ballPrice":500,)"
    R"("stampColor":"#00FF00","Unlock":1,"LookCount":0}]','[]','[]','[]',)"
    R"('[{"id":"r0","name":"Small raffle","value":5,"price":100,"timerName":"raffle_small","Count":7}]','[]',)"
    R"('[{"id":1,"UserId":"u-42","FacebookId":"fb-9","FacebookName":"Ann","Avatar":"https://pic/a.png",)"
    R"("Version":30,"Coin":900,"Dollar":1.25,"AdsCount":4,"SpinGameFreeCount":1,"SpinGameAdsCount":0,)"
    R"("LottoNumber":[3,9,12,20,31,5],"LottoTimestamp":1700000000,"LottoRewardType":1,"LottoRewardCount":50,)"
    R"("DollarFinishStage":7,"Stage":5,"BallId":"2","BootTimes":6,"AllowRate":0}]'])";

// Takes raw JSON texts and leaves quoting to the writer. The store matches parts to tables by
// position, ball rows first and the profile last, so callers below pass seven parts and write "[]"
// for a table they want left alone.
std::string Snapshot(const std::vector<std::string>& parts) {
    return StorageSnapshot::Write(parts);
}

class SnapshotTest : public TableFixture {
protected:
    void SetUp() override {
        // The base SetUp has to run first: it sets the folders and the key and creates the runtime
        // that Load needs.
        TableFixture::SetUp();
        ASSERT_TRUE(Load());
        // Listening starts after Load and the log is emptied last, so nothing that loading raises
        // or logs enters the exact counts the tests compare.
        TorviEventManager::Instance()->AddListener<TorviEventType::CoinChanged>(onCoin);
        TorviEventManager::Instance()->AddListener<TorviEventType::MoneyChanged>(onMoney);
        Engine::Log::Clear();
    }
    void TearDown() override {
        // The handlers capture this, so one left registered could write into the vectors of a
        // destroyed fixture. They are removed before the base TearDown destroys the runtime.
        TorviEventManager::Instance()->RemoveListener<TorviEventType::CoinChanged>(onCoin);
        TorviEventManager::Instance()->RemoveListener<TorviEventType::MoneyChanged>(onMoney);
        TableFixture::TearDown();
    }

    // Takes row 0 unchecked, which relies on the Load asserted in SetUp; the sample tables hold
    // one profile row.
    Profile& MainProfile() { return *Data().profileList[0]; }

    std::vector<ValueChangedArgs<int32_t>> coinEvents;
    std::vector<ValueChangedArgs<float>> moneyEvents;
    // Kept as a member so that RemoveListener can be given the same handler that AddListener
    // received.
    TorviEventHandler<TorviEventType::CoinChanged> onCoin = [this](const ValueChangedArgs<int32_t>& change) {
        coinEvents.push_back(change);
    };
    TorviEventHandler<TorviEventType::MoneyChanged> onMoney = [this](const ValueChangedArgs<float>& change) {
        moneyEvents.push_back(change);
    };
};

TEST_F(SnapshotTest, SnapshotHoldsEveryProgressTableInOrderWithItsKeys) {
    struct Part {
        size_t rows;
        std::vector<std::string> keys;
    };
    // The position of an entry is the position of its part in the snapshot, and the row counts are
    // those of the fixture's sample sections. Adding a sample row or a saved property means
    // changing this list too.
    const std::vector<Part> expected = {
        {3, {"id", "name", "unlockTarget", "unlockType", "ballPrice", "stampColor", "Unlock", "LookCount"}},
        {2,
         {"id", "targetId", "hitType", "token", "dollar", "otherToken", "otherDollar", "hitTargetChance",
          "hitOtherChance", "imageId", "FreeSpin", "Choose"}},
        {1, {"id", "Coin", "CurrentRanking", "LastRanking"}},
        {2, {"id", "Numbers", "Timestamp", "Count"}},
        {2, {"id", "name", "value", "price", "timerName", "Count"}},
        {2,
         {"id", "targetId", "hitType", "token", "dollar", "otherToken", "otherDollar", "hitTargetChance",
          "hitOtherChance", "raffleChance", "expireTime", "imageId", "Unlock", "Available"}},
        {1,
         {"id",
          "UserId",
          "FacebookId",
          "FacebookName",
          "Avatar",
          "Version",
          "Coin",
          "Dollar",
          "AdsCount",
          "SpinGameFreeCount",
          "SpinGameAdsCount",
          "LottoNumber",
          "LottoTimestamp",
          "LottoRewardType",
          "LottoRewardCount",
          "DollarFinishStage",
          "Stage",
          "BallId",
          "BootTimes",
          "AllowRate"}},
    };
    std::vector<std::string> parts;
    ASSERT_TRUE(StorageSnapshot::Read(Data().ReadStorageJson(), parts));
    // Fatal on purpose: the loop indexes expected by the number of parts, and the row check inside
    // it protects array[0] in the same way.
    ASSERT_EQ(parts.size(), expected.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        // An ordered parse is needed because the plain json type sorts its keys, which would hide
        // a change in the order they were written.
        auto array = nlohmann::ordered_json::parse(parts[i]);
        ASSERT_EQ(array.size(), expected[i].rows);
        std::vector<std::string> keys;
        for (const auto& [key, value] : array[0].items()) keys.push_back(key);
        EXPECT_EQ(keys, expected[i].keys);
    }
    EXPECT_EQ(nlohmann::json::parse(parts[0])[0]["Unlock"], 1);
    // The sample profile row carries version 7, and the load in SetUp has already raised it by
    // one.
    EXPECT_EQ(nlohmann::json::parse(parts[6])[0]["Version"], 8);
}

TEST_F(SnapshotTest, OldFormSnapshotRestoresProgressThroughTheSetters) {
    ASSERT_TRUE(Data().WriteStorageJson(kOldFormSnapshot));

    EXPECT_EQ(Data().ballDataList[0]->LookCount(), 2);
    EXPECT_EQ(Data().ballDataList[1]->Unlock(), 1);
    EXPECT_EQ(Data().ballDataList[2]->Unlock(), 0);  // the snapshot stops before this row
    EXPECT_EQ(Data().glimRaffleDataList[0]->Count(), 7);
    // The snapshot has one raffle row, so the second keeps the 2 from its table section.
    EXPECT_EQ(Data().glimRaffleDataList[1]->Count(), 2);
    // The change also reaches the row's record file, where the property is spelled in lower case,
    // unlike in the snapshot.
    EXPECT_EQ(RecordJson("BallData_1")["unlock"], 1);

    const Profile& profile = MainProfile();
    EXPECT_EQ(profile.UserId(), "u-42");
    EXPECT_EQ(profile.FacebookId(), "fb-9");
    EXPECT_EQ(profile.FacebookName(), "Ann");
    EXPECT_EQ(profile.Avatar(), "https://pic/a.png");
    EXPECT_EQ(profile.Coin(), 900);
    EXPECT_EQ(profile.Dollar(), 1.25f);
    EXPECT_EQ(profile.AdsCount(), 4);
    EXPECT_EQ(profile.SpinGameFreeCount(), 1);
    EXPECT_EQ(profile.SpinGameAdsCount(), 0);
    EXPECT_EQ(profile.LottoNumber(), (std::vector<int32_t>{3, 9, 12, 20, 31, 5}));
    EXPECT_EQ(profile.LottoTimestamp(), 1700000000);
    EXPECT_EQ(profile.LottoRewardType(), 1);
    EXPECT_EQ(profile.LottoRewardCount(), 50);
    EXPECT_EQ(profile.DollarFinishStage(), 7);
    EXPECT_EQ(profile.Stage(), 5);
    EXPECT_EQ(profile.BallId(), "2");
    EXPECT_EQ(profile.BootTimes(), 6);
    EXPECT_EQ(profile.AllowRate(), 0);
    // Setting Version saves once, and each of the 14 setters after it once more.
    EXPECT_EQ(profile.Version(), 45);
    EXPECT_EQ(RecordJson("Profile_1")["version"], 45);
    // Zero is restored like any other value: the sample row had 1 here.
    EXPECT_EQ(RecordJson("Profile_1")["allowRate"], 0);

    // One event per value, running from the sample row's 100 coins and 0.5 dollars straight to the
    // restored amounts, with no step in between.
    ASSERT_EQ(coinEvents.size(), 1u);
    EXPECT_EQ(coinEvents[0].startValue, 100);
    EXPECT_EQ(coinEvents[0].endValue, 900);
    ASSERT_EQ(moneyEvents.size(), 1u);
    EXPECT_EQ(moneyEvents[0].startValue, 0.5f);
    EXPECT_EQ(moneyEvents[0].endValue, 1.25f);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error).empty());
}

TEST_F(SnapshotTest, LongerArrayChangesEveryRowAndIgnoresTheRest) {
    // Five entries for three ball rows, with LookCount equal to the index, so a row filled from
    // the wrong entry would show.
    std::string balls = "[";
    for (int i = 0; i < 5; ++i)
        balls += std::string(i ? "," : "") + R"({"Unlock":1,"LookCount":)" + std::to_string(i) + "}";
    balls += "]";
    ASSERT_TRUE(Data().WriteStorageJson(Snapshot({balls, "[]", "[]", "[]", "[]", "[]", "[]"})));

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Data().ballDataList[i]->Unlock(), 1);
        EXPECT_EQ(Data().ballDataList[i]->LookCount(), i);
    }
    // The two surplus entries give one warning together, not one each.
    EXPECT_EQ(Logged(Engine::LogLevel::Warning).size(), 1u);
    // An empty array holds no entry for the profile, so none of its setters run and the version
    // stays as loaded.
    EXPECT_EQ(MainProfile().Version(), 8);
}

TEST_F(SnapshotTest, MissingPropertiesSetZeroOrNoValue) {
    // Gives both properties a value first, since otherwise clearing them could not be told from
    // leaving them alone.
    MainProfile().SetLottoNumber({1, 2, 3, 4, 5, 6});
    MainProfile().SetBallId("1");
    ASSERT_TRUE(Data().WriteStorageJson(
        Snapshot({R"([{"LookCount":3}])", "[]", "[]", "[]", "[]", "[]", R"([{"Coin":5}])"})));

    // A row that is present but lacks a property gets that property reset, here from 1 to 0. A row
    // missing from the array altogether keeps its values.
    EXPECT_EQ(Data().ballDataList[0]->Unlock(), 0);
    EXPECT_EQ(Data().ballDataList[0]->LookCount(), 3);
    EXPECT_TRUE(MainProfile().LottoNumber().empty());
    EXPECT_EQ(MainProfile().BallId(), "");
    EXPECT_EQ(MainProfile().Coin(), 5);
    EXPECT_EQ(MainProfile().Dollar(), 0.0f);
    // The absent Version counts as 0; its own save and those of the 14 setters after it give 15.
    // The two setters called at the start do not matter, because Version is overwritten.
    EXPECT_EQ(MainProfile().Version(), 15);
    // The record holds an empty array, not null.
    EXPECT_EQ(RecordJson("Profile_1")["lottoNumber"], nlohmann::json::array());
}

// Each name passes through two layers of escaping, JSON inside a quoted part, so the list mixes
// both quote kinds, backslashes, control characters and text outside ASCII. The last name is a
// literal backslash followed by u0041 and must not come back as the letter A.
TEST_F(SnapshotTest, NamesWithQuotesAndBackslashesRoundTrip) {
    const std::vector<std::string> names = {
        "O'Brien", "say \"hi\"", "back\\slash", "\\'", "'\\\"'", "two\nlines\ttab", "Zoë 🗡", "\\u0041",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        MainProfile().SetFacebookName(name);
        const std::string snapshot = Data().ReadStorageJson();
        // Overwrites the name, so the final check can pass only if the snapshot really restored
        // it.
        MainProfile().SetFacebookName("someone else");

        ASSERT_TRUE(Data().WriteStorageJson(snapshot));
        EXPECT_EQ(MainProfile().FacebookName(), name);
    }
}

TEST_F(SnapshotTest, RejectedSnapshotChangesNothing) {
    const std::string profileBefore = ReadRecord("Profile_1");
    // In order: empty text, an object, too few parts, parts that are not strings, a missing
    // closing bracket, text after the end, and a bad escape in the last part. That last one also
    // carries a coin value, which must not be applied.
    const std::vector<std::string> rejected = {
        "",
        "{}",
        "['[]','[]']",
        "[1,2,3,4,5,6,7]",
        "['[]','[]','[]','[]','[]','[]','[]'",
        "['[]','[]','[]','[]','[]','[]','[]'] and more",
        "['[]','[]','[]','[]','[]','[]','[{\"Coin\":5}]\\x']",
    };
    for (const std::string& text : rejected) {
        SCOPED_TRACE(text);
        // Cleared for each text, because exactly one error is expected per rejection.
        Engine::Log::Clear();
        EXPECT_FALSE(Data().WriteStorageJson(text));
        EXPECT_EQ(Logged(Engine::LogLevel::Error).size(), 1u);
    }
    // Compares the raw record text, so even a save that only raised the version would be noticed.
    EXPECT_EQ(ReadRecord("Profile_1"), profileBefore);
    EXPECT_TRUE(coinEvents.empty());
}

TEST_F(SnapshotTest, PartThatDoesNotReadLeavesOnlyItsOwnTable) {
    // The whole text is well formed here, so unlike a rejected snapshot it is accepted, and each
    // part succeeds or fails by itself. In the second part the first row is valid and only the
    // second has a wrong type, yet neither is applied.
    ASSERT_TRUE(Data().WriteStorageJson(Snapshot({
        "not json",
        R"([{"FreeSpin":0},{"FreeSpin":"zero"}])",
        R"({"Coin":1})",
        "[null]",
        R"([{"Count":9}])",
        "null",
        R"([{"Coin":3}])",
    })));

    EXPECT_EQ(Data().ballDataList[0]->Unlock(), 1);
    EXPECT_EQ(Data().glimHomeSpinDataList[0]->FreeSpin(), 1);  // nothing of a bad part is applied
    EXPECT_EQ(Data().glimLeaderboardDataList[0]->Coin(), 0);
    EXPECT_EQ(Data().glimLottoNumberDataList[1]->Count(), 1);
    EXPECT_EQ(Data().glimRaffleDataList[0]->Count(), 9);
    EXPECT_EQ(Data().glimScratchDataList[0]->Unlock(), 1);
    EXPECT_EQ(MainProfile().Coin(), 3);
    // Five parts change nothing, yet four warnings are expected, so one of the five passes without
    // a warning.
    EXPECT_EQ(Logged(Engine::LogLevel::Warning).size(), 4u);
}

TEST(StorageSnapshotTest, WriterKeepsThePlainFormAndReaderTakesEitherQuote) {
    EXPECT_EQ(StorageSnapshot::Write({"[1]", R"([{"a":"b"}])", ""}), R"(['[1]','[{"a":"b"}]',''])");
    // The apostrophe gains a backslash and each backslash already in the JSON is doubled, so \"
    // becomes \\" inside the part.
    EXPECT_EQ(StorageSnapshot::Write({R"(["it's \"x\""])"}), R"(['["it\'s \\"x\\""]'])");

    std::vector<std::string> parts;
    ASSERT_TRUE(StorageSnapshot::Read(" [ \"[1]\" ,\n'[2]', '\\u00e9\\ud83d\\udde1\\/' ] ", parts));
    EXPECT_EQ(parts, (std::vector<std::string>{"[1]", "[2]", "é🗡/"}));
    // The vector still holds three parts from the read above, so this shows that Read replaces its
    // contents and does not append.
    ASSERT_TRUE(StorageSnapshot::Read("[]", parts));
    EXPECT_TRUE(parts.empty());
}

}  // namespace
