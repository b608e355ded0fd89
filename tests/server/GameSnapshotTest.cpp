/*
 * Passes snapshots both ways between the game's own data classes and the service's
 * `ReadSnapshotFacts` and `DebitSnapshot`. The fixture loads the game's tables; a test changes
 * them through the game's setters, takes the storage text and compares what the service read or
 * wrote. The later tests use handwritten text to mark out what counts as a whole snapshot.
 */
#include "games/GameSnapshot.h"

#include <gtest/gtest.h>

#include "data/GlimLeaderboardData.h"
#include "data/Profile.h"
#include "data/TableFixture.h"

namespace Corvane {
namespace {

// The service reads snapshots the game itself wrote, and the game takes back what the service wrote.
class GameSnapshotTest : public TableFixture {
protected:
    // This override replaces the base version, so it must call that first. `MainProfile` indexes a
    // loaded list, hence the assertion on `Load()`.
    void SetUp() override {
        TableFixture::SetUp();
        ASSERT_TRUE(Load());
    }
    Profile& MainProfile() { return *Data().profileList[0]; }
};

TEST_F(GameSnapshotTest, ReadsTheProfileAndScoreTheGameWrote) {
    // The name holds a single quote, double quotes and a backslash, the characters that matter to
    // JSON text nested inside quoted strings.
    MainProfile().SetFacebookName(R"(O'Neil "the \ one")");
    Data().glimLeaderboardDataList[0]->SetCoin(4321);
    auto facts = ReadSnapshotFacts(Data().ReadStorageJson());
    ASSERT_TRUE(facts) << facts.error;
    EXPECT_EQ(facts->profile.userId, MainProfile().UserId());
    EXPECT_EQ(facts->profile.facebookName, MainProfile().FacebookName());
    EXPECT_EQ(facts->profile.avatar, MainProfile().Avatar());
    EXPECT_EQ(facts->profile.version, MainProfile().Version());
    EXPECT_EQ(facts->profile.coin, MainProfile().Coin());
    EXPECT_EQ(facts->profile.adsCount, MainProfile().AdsCount());
    // The game keeps dollars as a float and the service as a double, so the comparison is made at
    // the game's precision.
    EXPECT_EQ(static_cast<float>(facts->profile.dollar), MainProfile().Dollar());
    EXPECT_EQ(facts->leaderboardCoin, 4321);
}

TEST_F(GameSnapshotTest, ADebitedSnapshotIsTakenBackByTheGame) {
    MainProfile().SetCoin(50000);
    MainProfile().SetDollar(120.5f);
    std::string snapshot = Data().ReadStorageJson();
    // Takes off 40000 coins and 100 dollars and stamps version 90: 50000 becomes 10000 and 120.5
    // becomes 20.5.
    auto debited = DebitSnapshot(snapshot, 40000, 100, 90);
    ASSERT_TRUE(debited) << debited.error;
    auto facts = ReadSnapshotFacts(*debited);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->profile.coin, 10000);
    EXPECT_EQ(facts->profile.version, 90);
    ASSERT_TRUE(Data().WriteStorageJson(*debited));
    // Fetches the profile again after the write instead of holding a reference across it.
    EXPECT_EQ(MainProfile().Coin(), 10000);
    EXPECT_FLOAT_EQ(MainProfile().Dollar(), 20.5f);
}

TEST_F(GameSnapshotTest, RefusesWhatIsNotAWholeSnapshot) {
    std::string good = Data().ReadStorageJson();
    // A whole snapshot has seven quoted parts, each one array, with the profile row in the last.
    // The rows give, in order: no text, no parts, six parts, an empty profile, an object for an
    // array, broken JSON, two arrays in one part, a version given as text, and a good snapshot
    // without its last character.
    const std::string bad[] = {
        "",
        "[]",
        "['[]','[]','[]','[]','[]','[]']",
        "['[]','[]','[]','[]','[]','[]','[]']",  // no profile row
        "['[]','[]','[]','[]','[]','{}','[{\"Version\":1,\"Coin\":1,\"AdsCount\":1,\"Dollar\":1}]']",
        "['[]','[{]','[]','[]','[]','[]','[{\"Version\":1,\"Coin\":1,\"AdsCount\":1,\"Dollar\":1}]']",
        "['[]','[]','[]','[]','[] []','[]','[{\"Version\":1,\"Coin\":1,\"AdsCount\":1,\"Dollar\":1}]']",
        "['[]','[]','[]','[]','[]','[]','[{\"Version\":\"1\",\"Coin\":1,\"AdsCount\":1,\"Dollar\":1}]']",
        good.substr(0, good.size() - 1),
    };
    for (const std::string& text : bad) EXPECT_FALSE(ReadSnapshotFacts(text).ok) << text;
}

TEST_F(GameSnapshotTest, TakesPartsWithWhiteSpaceAroundTheirArrays) {
    // Blanks, a tab and a newline around an array are accepted, unlike the second array refused
    // above.
    EXPECT_TRUE(
        ReadSnapshotFacts(
            "[' [ ] "
            "','\t[]\n','[]','[]','[]','[]','[{\"Version\":1,\"Coin\":1,\"AdsCount\":1,\"Dollar\":1}]']")
            .ok);
}

}  // namespace
}  // namespace Corvane
