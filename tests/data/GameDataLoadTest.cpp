/*
 * Loads the encrypted game tables through the data store and checks what reaches memory, the
 * record files on disk and the log. A test edits the fixture's plain-text sections or a record
 * file, loads again, and compares the store with the files. Table columns come from the table at
 * each load, while progress fields come from the record file once there is one. The tests separate
 * three outcomes: a readable record is used and left alone, a damaged one is set aside and
 * replaced from the table, and a bad table makes Init fail with an empty store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/BallData.h"
#include "data/GlimHomeSpinData.h"
#include "data/GlimLottoNumberData.h"
#include "data/GlimRaffleData.h"
#include "data/GlimScratchData.h"
#include "data/Profile.h"
#include "data/StageData.h"
#include "data/TableFixture.h"

namespace {

using GameDataLoadTest = TableFixture;

// Starts with no record files, so each one found afterwards was created by this load. Tables that
// hold no progress, such as StageData, leave no file.
TEST_F(GameDataLoadTest, FirstStartWritesEveryProgressFileFromTheTable) {
    ASSERT_TRUE(Load());

    EXPECT_EQ(RecordFiles(), (std::vector<std::string>{
                                 "BallData_0", "BallData_1", "BallData_2", "GlimHomeSpinData_h0",
                                 "GlimHomeSpinData_h1", "GlimLeaderboardData_0", "GlimLottoNumberData_n0",
                                 "GlimLottoNumberData_n1", "GlimRaffleData_r0", "GlimRaffleData_r1",
                                 "GlimScratchData_s0", "GlimScratchData_s1", "Profile_1"}));
    // The whole text is compared, which also fixes the field order and the compact form without
    // spaces.
    EXPECT_EQ(ReadRecord("BallData_0"),
              R"({"id":"0","name":"knife0","unlock":1,"unlockTarget":"0","unlockType":0,"ballPrice":0,)"
              R"("lookCount":0,"stampColor":"#FF0000"})");
    EXPECT_EQ(ReadRecord("GlimLottoNumberData_n1"),
              R"({"id":"n1","numbers":[1,2,3,4,5,6],"timestamp":100,"count":1})");

    // The profile's first save raises the table's version 7 by one.
    nlohmann::ordered_json profile = RecordJson("Profile_1");
    // The keys are collected in file order, which ordered_json keeps; the plain json type would
    // sort them by name and hide a changed order.
    std::vector<std::string> keys;
    for (const auto& [key, value] : profile.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id",
                                              "userId",
                                              "facebookId",
                                              "facebookName",
                                              "avatar",
                                              "version",
                                              "coin",
                                              "dollar",
                                              "adsCount",
                                              "spinGameFreeCount",
                                              "spinGameAdsCount",
                                              "lottoNumber",
                                              "lottoTimestamp",
                                              "lottoRewardType",
                                              "lottoRewardCount",
                                              "dollarFinishStage",
                                              "stage",
                                              "ballId",
                                              "bootTimes",
                                              "allowRate"}));
    EXPECT_EQ(profile["version"], 8);
    EXPECT_EQ(Data().profileList[0]->Version(), 8);
    EXPECT_EQ(profile["dollar"].dump(), "0.5");
    // The list and the dictionary must hold the same object, or a change made through one would be
    // missed by readers of the other.
    EXPECT_EQ(Data().profileDictionary.at(1), Data().profileList[0].get());
}

TEST_F(GameDataLoadTest, ProgressSurvivesARestartWhileTableColumnsFollowTheNewTable) {
    ASSERT_TRUE(Load());
    // These setters write the record files at once; the second load has nothing else to recover
    // the progress from.
    Data().ballDataList[1]->SetUnlock(1);
    Data().glimRaffleDataDictionary.at("r0")->SetCount(4);

    // The new row for ball 1 has unlock 0 and price 900, while its file says unlock 1. The merged
    // ball must therefore have unlock 1 from the file, but the name and price of the new table.
    sections[0] =
        "0\tknife0\t1\t0\t0\t0\t0\t#FF0000\n"
        "1\trenamed\t0\t0\t0\t900\t0\t#00FF00\n"
        "2\tknife2\t0\t8\t1\t0\t0\t#0000FF";
    ASSERT_TRUE(Load());

    const BallData& ball = *Data().ballDataDictionary.at("1");
    EXPECT_EQ(ball.Unlock(), 1);
    EXPECT_EQ(ball.name, "renamed");
    EXPECT_EQ(ball.ballPrice, 900);
    EXPECT_EQ(Data().glimRaffleDataList[0]->Count(), 4);
    // Loading reads the file and leaves it alone.
    EXPECT_EQ(RecordJson("BallData_1")["name"], "knife1");
    // The table says 7 and the first save made it 8. A load that saved again would give 9.
    EXPECT_EQ(Data().profileList[0]->Version(), 8);
}

// An empty object is a valid record whose fields are all absent, and an absent field reads as
// zero, not as the table's value: coins are 0 here although the row says 100. That differs from a
// file that cannot be read, which falls back to the table.
TEST_F(GameDataLoadTest, EmptyObjectFileLoadsAsZerosAndIsNotRewritten) {
    ASSERT_TRUE(Load());
    WriteRecord("BallData_0", "{}");
    WriteRecord("Profile_1", "{}");
    WriteRecord("GlimLottoNumberData_n1", "{}");
    ASSERT_TRUE(Load());

    EXPECT_EQ(Data().ballDataList[0]->Unlock(), 0);
    const Profile& profile = *Data().profileList[0];
    EXPECT_EQ(profile.Version(), 0);
    EXPECT_EQ(profile.Coin(), 0);
    EXPECT_EQ(profile.Dollar(), 0.0f);
    EXPECT_EQ(profile.AllowRate(), 0);
    EXPECT_TRUE(profile.LottoNumber().empty());
    EXPECT_TRUE(Data().glimLottoNumberDataList[1]->Numbers().empty());
    EXPECT_EQ(ReadRecord("BallData_0"), "{}");
    EXPECT_EQ(ReadRecord("Profile_1"), "{}");
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning).empty());
}

// The files kept beside a record file, as "<name>.damaged-<time>".
std::vector<std::string> KeptFiles(const std::vector<std::string>& files, const std::string& record) {
    std::vector<std::string> kept;
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // The ".damaged-" part keeps the live record itself out of the result.
    for (const std::string& file : files)
        if (file.rfind(record + ".damaged-", 0) == 0) kept.push_back(file);
    return kept;
}

TEST_F(GameDataLoadTest, FileThatDoesNotReadIsKeptAsideAndReplacedByTheTableValues) {
    struct Case {
        const char* content;
        const char* why;
    };
    // Where the text parses, unlock is 1 while the table has 0, so a partly accepted file would
    // show up as 1. 4294967296 is 2^32 and would wrap to 0 in 32 bits, which looks like a good
    // value; 1e10 is whole but above 2147483647; 1e400 is too large even for a double.
    const std::vector<Case> cases = {
        {"{\"unlock\":1", "cut off"},
        {"", "empty"},
        {"[1,2]", "not an object"},
        {R"({"unlock":1,"lookCount":"three"})", "a text where a number belongs"},
        {R"({"unlock":1,"lookCount":1.5})", "a fraction where a whole number belongs"},
        {R"({"unlock":1,"lookCount":4294967296})", "out of range"},
        {R"({"unlock":1,"lookCount":1e10})", "a whole float out of range"},
        {R"({"unlock":1,"lookCount":1e400})", "beyond any number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets its own folders, named after the reason, so files kept by an earlier case
        // are not counted here.
        UseFolders(c.why);
        ASSERT_TRUE(Load());
        WriteRecord("BallData_1", c.content);
        // Clearing between the two loads leaves just the messages of the load that meets the
        // damaged file.
        Engine::Log::Clear();
        ASSERT_TRUE(Load());
        // Nothing of a damaged file is taken, not even the fields that did read.
        EXPECT_EQ(Data().ballDataList[1]->LookCount(), 0);
        EXPECT_EQ(Data().ballDataList[1]->Unlock(), 0);
        // The live file has been written anew from the table row, so the next start finds a
        // readable record.
        EXPECT_EQ(RecordJson("BallData_1")["unlock"], 0);
        // ... but the file is kept as it was, and the warning says where.
        std::vector<std::string> kept = KeptFiles(RecordFiles(), "BallData_1");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadRecord(kept[0]), c.content);
        std::vector<std::string> warnings = Logged(Engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("BallData_1"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(kept[0]), std::string::npos) << warnings[0];
    }

    // A damaged profile starts again from the table row, one save above its version; a second
    // damaged file the same second does not overwrite the first one kept.
    const std::string wallet = R"({"version":40,"coin":"12000","dollar":3.5})";
    // Version 40 and the 12000 coins are not carried over: the table's version 7 is taken and the
    // save raises it to 8.
    WriteRecord("Profile_1", wallet);
    ASSERT_TRUE(Load());
    EXPECT_EQ(Data().profileList[0]->Version(), 8);
    EXPECT_EQ(RecordJson("Profile_1")["version"], 8);
    WriteRecord("Profile_1", "{\"version\":41,");
    ASSERT_TRUE(Load());
    std::vector<std::string> kept = KeptFiles(RecordFiles(), "Profile_1");
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> contents = {ReadRecord(kept[0]), ReadRecord(kept[1])};
    // The kept names carry a time and the order they list in is not under test, so both sides are
    // sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {"{\"version\":41,", wallet};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

// A whole number may be written as 5.0 or 5e3 and still fill an integer field; what counts is
// whether the value is whole and fits the type.
TEST_F(GameDataLoadTest, RecordFileNumbersReadByValueNotBySpelling) {
    struct Case {
        const char* content;
        int32_t coin;
        float dollar;
        bool reads;
    };
    // The limits are tested from both sides: -2147483648.0 is the lowest int32 and reads, while
    // 2147483648.0 is one above the highest and does not. 1e39 fits a double but exceeds the
    // largest float, about 3.4e38. Rows that do not read expect the table's 100 coins and 0.5
    // dollars.
    const std::vector<Case> cases = {
        {R"({"coin":5.0,"dollar":2})", 5, 2.0f, true},
        {R"({"coin":-2147483648.0,"dollar":0.25})", -2147483648, 0.25f, true},
        {R"({"coin":5e3,"dollar":1e-3})", 5000, 0.001f, true},
        {R"({"coin":5.5})", 100, 0.5f, false},
        {R"({"coin":2147483648.0})", 100, 0.5f, false},
        {R"({"dollar":1e39})", 100, 0.5f, false},
        {R"({"dollar":"0.5"})", 100, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // The loop variable is a reference into the vector, so the pointer difference is the
        // case's index. It names the folder "numbers 0", "numbers 1" and so on, which keeps the
        // quotes and colons of the content out of the path.
        UseFolders(std::string("numbers ") + std::to_string(&c - cases.data()));
        ASSERT_TRUE(Load());
        WriteRecord("Profile_1", c.content);
        Engine::Log::Clear();
        ASSERT_TRUE(Load());
        EXPECT_EQ(Data().profileList[0]->Coin(), c.coin);
        EXPECT_EQ(Data().profileList[0]->Dollar(), c.dollar);
        EXPECT_EQ(KeptFiles(RecordFiles(), "Profile_1").size(), c.reads ? 0u : 1u);
        EXPECT_EQ(Logged(Engine::LogLevel::Warning).size(), c.reads ? 0u : 1u);
    }
}

TEST_F(GameDataLoadTest, CarriageReturnsBlankLinesAndExtraCellsDoNotChangeTheTables) {
    for (std::string& section : sections) {
        std::string windows = "\r\n  \r\n";
        // Each line break becomes a Windows break followed by a line of just a tab and a space.
        // With the outer padding, "a\nb" turns into two blank lines, a, a blank line, b and a
        // final break.
        for (char c : section) windows += c == '\n' ? std::string("\r\n\t \r\n") : std::string(1, c);
        section = windows + "\r\n";
    }
    // The section already ends in a line break, so this starts a new row. Its ninth cell lies
    // beyond the eight that StageData reads.
    sections[15] += "1\t0\t10\t8\t[3,5]\t[0,2]\t[60,120]\t[1.5,3]\tnot read\r\n";
    ASSERT_TRUE(Load());

    ASSERT_EQ(Data().ballDataList.size(), 3u);
    EXPECT_EQ(Data().ballDataList[0]->id, "0");
    // The colour is the last cell of its row, so a carriage return left at the line's end would
    // show up here.
    EXPECT_EQ(Data().ballDataList[2]->stampColor, "#0000FF");
    EXPECT_EQ(Data().profileList[0]->AllowRate(), 1);
    ASSERT_EQ(Data().stageDataList.size(), 2u);
    EXPECT_EQ(Data().stageDataList[1]->singleTime, (std::vector<float>{1.5f, 3.0f}));
    EXPECT_EQ(Data().glimScratchDataList[1]->imageId, "scratch1");
}

TEST_F(GameDataLoadTest, EachLoadFailureLogsOneErrorAndLeavesTheStoreEmpty) {
    struct Case {
        const char* name;
        std::function<void(TableFixture&)> prepare;  // writes the table file
        std::vector<std::string> said;               // parts of the one error
    };
    // The returned lambda runs after this call has ended, so it holds copies of the index and the
    // text. It replaces one section and encrypts the whole table again, which lets the fault get
    // past decryption to the parser.
    auto withSection = [](size_t index, std::string text) {
        return [index, text](TableFixture& f) {
            f.sections[index] = text;
            f.WriteTableFile(Encrypt(f.PlainText()));
        };
    };
    const std::vector<Case> cases = {
        {"missing file", [](TableFixture&) {}, {"not found", "GameData/TableData/gamedata"}},
        {"not Base64", [](TableFixture& f) { f.WriteTableFile("this is *not* base64"); }, {"not Base64"}},
        {"other key",
         [](TableFixture& f) {
             f.WriteTableFile(Encrypt(f.PlainText(), "another key of thirty-two bytes!"));
         },
         {"cannot be decrypted", "tables.dataKey"}},
        {"15 sections",
         [](TableFixture& f) {
             f.sections.pop_back();
             f.WriteTableFile(Encrypt(f.PlainText()));
         },
         {"15 sections", "needs 16"}},
        {"too few cells",
         withSection(15, "0\t0\t10\t8\t[3,5]\t[0,2]\t[60,120]"),
         {"section 15 (StageData)", "line 1", "7 cells", "singleTime"}},
        {"empty last cell lost to trimming",
         withSection(13, "1\t\t\t\t\t7\t100\t0.5\t0\t3\t2\t[]\t0\t0\t0\t0\t0\t0\t0\t"),
         {"section 13 (Profile)", "19 cells"}},
        {"whole number",
         withSection(0, "0\tknife0\t1\t0\t0\t0\t0\t#F00\n1\tknife1\t0\t0\t0\t5x0\t0\t#0F0"),
         {"section 0 (BallData)", "line 2", "cell 5 (ballPrice)", "\"5x0\""}},
        {"decimal comma",
         withSection(3, "coins\tA few\tcom.example.coins\t0,99\t$0.99\t1\t0"),
         {"section 3 (IapProduct)", "cell 3 (price)", "\"0,99\""}},
        {"array without brackets",
         withSection(15, "0\t0\t10\t8\t3,5\t[0,2]\t[60,120]\t[1.5,3]"),
         {"section 15 (StageData)", "cell 4 (pieceRange)"}},
        {"fraction in an int array", withSection(9, "n0\t[1.5]\t0\t0"), {"section 9", "cell 1 (numbers)"}},
        {"float array element beyond any float",
         withSection(15, "0\t0\t10\t8\t[3,5]\t[0,2]\t[60,120]\t[1e400]"),
         {"section 15 (StageData)", "cell 7 (singleTime)", "\"1e400\"", "out of range"}},
        {"int array element beyond int32",
         withSection(9, "n0\t[1,2147483648]\t0\t0"),
         {"section 9", "cell 1 (numbers)", "element 2", "out of range"}},
        {"duplicate id",
         withSection(10, "r0\tA\t5\t100\tt\t0\n\nr0\tB\t6\t100\tt\t0"),
         {"section 10 (GlimRaffleData)", "id \"r0\"", "line 1", "line 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseFolders(c.name);
        // The previous case may have replaced or removed a section, so the defaults are restored
        // before the next one is prepared.
        sections = DefaultSections();
        Engine::Log::Clear();
        c.prepare(*this);

        // Init is called directly, because prepare has already put the table file in place or, for
        // the missing file, left it out.
        EXPECT_FALSE(Data().Init());

        std::vector<std::string> errors = Logged(Engine::LogLevel::Error);
        // A failure is reported once, with all the details in that one message, and not again by
        // the callers above it.
        ASSERT_EQ(errors.size(), 1u);
        for (const std::string& part : c.said)
            EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
        EXPECT_FALSE(Data().IsLoaded());
        EXPECT_TRUE(Data().ballDataList.empty());
        EXPECT_TRUE(Data().profileList.empty());
        // The failed load has written no progress either, so no record is created from a table
        // that was refused.
        EXPECT_TRUE(RecordFiles().empty());
    }
}

// The store belongs to its world: the next runtime starts with an empty one, and a store that Init
// made current is forgotten when it is destroyed (the world's own store is handed out again).
TEST_F(GameDataLoadTest, StoreEndsWithItsWorldAndADestroyedStoreIsNeverHandedOut) {
    ASSERT_TRUE(Load());
    ASSERT_FALSE(Data().profileList.empty());
    runtime.reset();
    // Without a runtime there is no world to own a store, so the call throws instead of creating
    // one.
    EXPECT_THROW(TorviGame::GameData::Instance(), std::logic_error);
    runtime = std::make_unique<Engine::Runtime>();
    EXPECT_FALSE(Data().IsLoaded());
    EXPECT_TRUE(Data().profileList.empty());

    TorviGame::GameData* worldOwned = &Data();
    {
        TorviGame::GameData local;
        // A successful Init makes this local store the current one, although the world still owns
        // its own.
        ASSERT_TRUE(local.Init());
        EXPECT_EQ(&Data(), &local);
    }
    EXPECT_EQ(&Data(), worldOwned) << "the destroyed store is not handed out";
    // The world's store is as empty as before: the load filled the local one alone.
    EXPECT_FALSE(Data().IsLoaded());
}

TEST_F(GameDataLoadTest, DriverHooksShowOneRowWithItsProgress) {
    ASSERT_TRUE(Load());
    // Changes a progress field after loading, so the JSON below has to come from the live row and
    // not from the table text.
    Data().glimHomeSpinDataList[1]->SetFreeSpin(0);

    EXPECT_EQ(
        Data().RecordJson("GlimHomeSpinData", "h1"),
        R"({"id":"h1","targetId":4,"hitType":1,"token":0,"dollar":2.5,"otherToken":0,"otherDollar":0.5,)"
        R"("hitTargetChance":0.05,"hitOtherChance":0.1,"freeSpin":0,"choose":0,"imageId":"home1"})");
    EXPECT_EQ(Data().RecordJson("Profile", "1"), Data().ProfileJson());
    EXPECT_EQ(nlohmann::json::parse(Data().ProfileJson())["coin"], 100);
    // An unknown id, an unknown table and a row index past the end give an empty string, not an
    // exception. BallData has three rows, so index 3 is the first one outside.
    EXPECT_EQ(Data().RecordJson("Profile", "2"), "");
    EXPECT_EQ(Data().RecordJson("NoSuchTable", "0"), "");
    EXPECT_EQ(Data().RowJson("BallData", 3), "");
}

// The table file the build ships, when this build has one.
TEST_F(GameDataLoadTest, ShippedTableFileLoads) {
    const std::string dataDir = std::string(TORVI_BUILD_DIR) + "/data";
    if (!Engine::Files::Exists(dataDir + "/GameData/TableData/gamedata"))
        GTEST_SKIP() << "no shipped table file";
    std::string settings;
    ASSERT_TRUE(Engine::Files::ReadText(std::string(TORVI_SOURCE_DIR) + "/config/settings.json", settings));
    // The settings are merged before Init because decryption depends on the configured
    // tables.dataKey, and the shipped file need not share the fixture's key.
    ASSERT_TRUE(Engine::Settings::MergeText(settings));
    Engine::App::SetDataPath(dataDir);

    // The last log message explains a failure; the empty check is needed because back() on an
    // empty history is undefined.
    ASSERT_TRUE(Data().Init()) << (Engine::Log::History().empty() ? ""
                                                                  : Engine::Log::History().back().message);
    // Lower bounds let these tables grow without breaking the test, while the spin game rows and
    // the single profile must match exactly.
    EXPECT_GE(Data().ballDataList.size(), 32u);
    EXPECT_GE(Data().releaseDataList.size(), 500u);
    EXPECT_GE(Data().glimHomeSpinDataList.size(), 12u);
    EXPECT_EQ(Data().glimSpinGameDataList.size(), 18u);
    ASSERT_EQ(Data().profileList.size(), 1u);
    // The starting profile must name a ball that exists, or the lookup of the selected ball would
    // find nothing.
    EXPECT_TRUE(Data().ballDataDictionary.contains(Data().profileList[0]->BallId()));
}

}  // namespace
