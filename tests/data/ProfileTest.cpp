/*
 * Changes the loaded profile through its setters and checks three effects together: the value in
 * memory, the saved record file and the event sent to listeners. With auto-save on, a setter
 * stores the value, raises the version by one and writes the file, and coin and dollar changes are
 * announced after that. The fixture's listeners note what they receive, and the coin listener also
 * reads the file at that moment, which is how the order of saving and announcing becomes visible.
 */
#include "data/Profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/TableFixture.h"
#include "framework/TorviEventManager.h"
#include "framework/ValueChangedArgs.h"

using TorviGame::TorviEventHandler;
using TorviGame::TorviEventManager;
using TorviGame::TorviEventType;
using TorviGame::ValueChangedArgs;

namespace {

// The profile of the fixture's table: id 1, version 7 in the table (8 after the first save),
// 100 coins, 0.5 dollars. Wallet events are recorded with the profile's file as it was when the
// listener ran.
class ProfileTest : public TableFixture {
protected:
    // The two file fields stay at -1 when there was no record file to read as the event arrived.
    struct Seen {
        int32_t start;
        int32_t end;
        int32_t fileCoin;
        int32_t fileVersion;
    };

    void SetUp() override {
        TableFixture::SetUp();
        // The listeners are added after the load and the log is cleared last, so a test sees just
        // what its own calls cause.
        ASSERT_TRUE(Load());
        TorviEventManager::Instance()->AddListener<TorviEventType::CoinChanged>(onCoin);
        TorviEventManager::Instance()->AddListener<TorviEventType::MoneyChanged>(onMoney);
        Engine::Log::Clear();
    }
    // The handlers capture this fixture, so they are removed before it goes away; otherwise a
    // later event would call into a destroyed object.
    void TearDown() override {
        TorviEventManager::Instance()->RemoveListener<TorviEventType::CoinChanged>(onCoin);
        TorviEventManager::Instance()->RemoveListener<TorviEventType::MoneyChanged>(onMoney);
        TableFixture::TearDown();
    }

    Profile& profile() { return *Data().profileList[0]; }

    std::vector<Seen> coins;
    std::vector<ValueChangedArgs<float>> money;
    // The handler is a member because the same object has to be given to both AddListener and
    // RemoveListener.
    TorviEventHandler<TorviEventType::CoinChanged> onCoin = [this](const ValueChangedArgs<int32_t>& change) {
        Seen seen{change.startValue, change.endValue, -1, -1};
        if (Engine::Files::Exists(RecordPath("Profile_1"))) {
            auto file = RecordJson("Profile_1");
            seen.fileCoin = file["coin"];
            seen.fileVersion = file["version"];
        }
        coins.push_back(seen);
    };
    TorviEventHandler<TorviEventType::MoneyChanged> onMoney = [this](const ValueChangedArgs<float>& change) {
        money.push_back(change);
    };
};

TEST_F(ProfileTest, EveryCoinSetSavesRaisesVersionAndAnnouncesAfterSaving) {
    profile().SetCoin(100);  // the same value still counts as a change
    profile().SetCoin(150);
    profile().SetCoin(120);

    ASSERT_EQ(coins.size(), 3u);
    EXPECT_EQ(coins[0].start, 100);
    EXPECT_EQ(coins[0].end, 100);
    EXPECT_EQ(coins[1].start, 100);
    EXPECT_EQ(coins[1].end, 150);
    EXPECT_EQ(coins[2].start, 150);
    EXPECT_EQ(coins[2].end, 120);
    // Each listener already sees the saved file.
    EXPECT_EQ(coins[1].fileCoin, 150);
    // The version was 8 after loading, and three sets, the unchanged one included, make it 11.
    EXPECT_EQ(coins[2].fileVersion, 11);
    EXPECT_EQ(profile().Version(), 11);
    EXPECT_EQ(RecordJson("Profile_1")["coin"], 120);
}

TEST_F(ProfileTest, DollarAnnouncesMoneyChangedAndOtherSettersAnnounceNothing) {
    profile().SetDollar(2.75f);
    profile().SetStage(9);
    profile().SetBallId("2");
    profile().SetLottoNumber({4, 8, 15, 16, 23, 42});

    ASSERT_EQ(money.size(), 1u);
    EXPECT_EQ(money[0].startValue, 0.5f);
    EXPECT_EQ(money[0].endValue, 2.75f);
    EXPECT_TRUE(coins.empty());
    auto file = RecordJson("Profile_1");
    EXPECT_EQ(file["dollar"].dump(), "2.75");
    EXPECT_EQ(file["stage"], 9);
    EXPECT_EQ(file["ballId"], "2");
    EXPECT_EQ(file["lottoNumber"].dump(), "[4,8,15,16,23,42]");
    // Four setters ran, each with its own save: 8 + 4 = 12.
    EXPECT_EQ(file["version"], 12);
}

TEST_F(ProfileTest, SettingVersionSavesItOneHigher) {
    // The given 40 is stored first and then raised by the save that follows, so 40 itself never
    // reaches the file.
    profile().SetVersion(40);
    EXPECT_EQ(profile().Version(), 41);
    EXPECT_EQ(RecordJson("Profile_1")["version"], 41);
}

TEST_F(ProfileTest, WithoutAutoSaveNothingIsWrittenButCoinsAreStillAnnounced) {
    profile().SetAutoSave(false);
    profile().SetCoin(500);

    // Raising the version belongs to saving, so it stays at 8 along with the untouched file.
    EXPECT_EQ(profile().Version(), 8);
    EXPECT_EQ(RecordJson("Profile_1")["coin"], 100);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].end, 500);
}

TEST_F(ProfileTest, FailedWriteIsLoggedAndTheValueStaysInMemory) {
    // With its folder gone the record cannot be written, which forces the failure.
    std::filesystem::remove_all(root + "/persistent/json");
    profile().SetCoin(300);

    EXPECT_EQ(profile().Coin(), 300);
    std::vector<std::string> errors = Logged(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot save Profile 1"), std::string::npos) << errors[0];
    // The event still goes out after the failed save, so listeners follow the value in memory, not
    // the file.
    EXPECT_EQ(coins.size(), 1u);
}

}  // namespace
