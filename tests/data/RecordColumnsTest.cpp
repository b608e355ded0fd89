/*
 * Compares one row of each of the 16 tables, written back as JSON text, with the text expected
 * from the fixture's rows. Load fills the store, and RowJson then picks a row by table name and
 * position. Because the comparison is on text, it covers key order and number type as well as the
 * values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TableFixture.h"

namespace {

using RecordColumnsTest = TableFixture;

// Each table's columns land in the right fields with the right types: one row of every table, as
// the fixture's rows spell it, read back in the form of its record file.
TEST_F(RecordColumnsTest, EveryTableReadsItsColumnsInOrder) {
    // One expected row; position counts from 0 in the table's list and is not the id, so position
    // 1 of GlimRaffleData is r1.
    struct Row {
        const char* table;
        size_t position;
        const char* json;
    };
    // Type shows in the spelling: 0.0 and 100.0 come from decimal columns, 0 and 100 from
    // whole-number ones. Ids are text except the profile's, and lotteryPath is the text "null",
    // not a JSON null. The profile's run of 11 to 17 makes swapped neighbours visible. Its version
    // reads 8 although the table says 7, because the first load saves it once.
    const std::vector<Row> rows = {
        {"BallData", 1,
         R"({"id":"1","name":"knife1","unlock":0,"unlockTarget":"0","unlockType":0,"ballPrice":500,"lookCount":0,)"
         R"("stampColor":"#00FF00"})"},
        {"ClaimTimerData", 0, R"({"id":"0","timerName":"daily_reward","period":86400,"startAvailable":1})"},
        {"GlobalConstData", 0,
         R"({"id":"0","amazonCardCoin":[5000,10000],"cashOutCount":20,"lotteryHash":"0123456789abcdef0123456789abcdef",)"
         R"("lotteryPath":"null","shortSectionProbability":0.25,"shortPieceRange":[3,5]})"},
        {"IapProduct", 0,
         R"({"id":"coins_small","description":"A few coins","iapKey":"com.example.coins","price":0.99,)"
         R"("priceTag":"$0.99","consumable":1,"noticePoint":0})"},
        {"GlimDailyRewardData", 1, R"({"id":"1","type":0,"reward":200})"},
        {"GlimGlobalConfigData", 0,
         R"({"id":"0","adsRewardCoin":500,"adsRewardDollar":0.5,"coinForOneDollar":1000,"adsForCashOut":10,)"
         R"("freeSpinGameCount":3,"adsSpinGameCount":2})"},
        {"GlimHomeSpinData", 0,
         R"({"id":"h0","targetId":3,"hitType":0,"token":1000,"dollar":0.0,"otherToken":200,"otherDollar":0.0,)"
         R"("hitTargetChance":0.1,"hitOtherChance":0.2,"freeSpin":1,"choose":1,"imageId":"home0"})"},
        {"GlimLeaderboardData", 0, R"({"id":"0","coin":0,"currentRanking":10000,"lastRanking":10000})"},
        {"GlimLottoData", 0, R"({"id":"0","hitType":0,"token":100,"dollar":0.0,"chance":0.5})"},
        {"GlimLottoNumberData", 1, R"({"id":"n1","numbers":[1,2,3,4,5,6],"timestamp":100,"count":1})"},
        {"GlimRaffleData", 1,
         R"({"id":"r1","name":"Big raffle","value":50,"price":1000,"timerName":"raffle_big","count":2})"},
        {"GlimScratchData", 1,
         R"({"id":"s1","targetId":2,"hitType":1,"token":0,"dollar":1.5,"otherToken":0,"otherDollar":0.25,)"
         R"("hitTargetChance":0.1,"hitOtherChance":0.2,"raffleChance":0.05,"expireTime":3600,"unlock":0,)"
         R"("available":1,"imageId":"scratch1"})"},
        {"GlimSpinGameData", 0, R"({"id":"0","type":0,"count":100.0,"chance":3})"},
        {"Profile", 0,
         R"({"id":1,"userId":"u-1","facebookId":"fb-1","facebookName":"Ann","avatar":"https://pic/1.png",)"
         R"("version":8,"coin":100,"dollar":0.5,"adsCount":11,"spinGameFreeCount":3,"spinGameAdsCount":2,)"
         R"("lottoNumber":[1,2,3,4,5,6],"lottoTimestamp":12,"lottoRewardType":13,"lottoRewardCount":14,)"
         R"("dollarFinishStage":15,"stage":16,"ballId":"0","bootTimes":17,"allowRate":1})"},
        {"ReleaseData", 1, R"({"id":"1","adsCount":1,"coinReleaseSum":2000,"dollarReleaseSum":2.5})"},
        {"StageData", 0,
         R"({"id":"0","dollarReward":0.0,"coinReward":10.0,"sectionNumber":8,"pieceRange":[3,5],)"
         R"("blackNumber":[0,2],"speedRange":[60,120],"singleTime":[1.5,3.0]})"},
    };
    ASSERT_TRUE(Load());
    // EXPECT lets the loop go on after a mismatch, so one run names every table that differs.
    for (const Row& row : rows) EXPECT_EQ(Data().RowJson(row.table, row.position), row.json) << row.table;
}

}  // namespace
