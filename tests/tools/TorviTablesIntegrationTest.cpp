// Runs the real torvi-tables program on copies of the shipped table sources, and reads the table file
// the build shipped the way the game reads it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/crypto/Crypto.h"
#include "support/TempDir.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

const std::string kTool = std::string(TORVI_BUILD_DIR) + "/torvi-tables";
const std::string kSources = std::string(TORVI_SOURCE_DIR) + "/assets/tables";
const std::string kConfig = std::string(TORVI_SOURCE_DIR) + "/config/settings.json";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Starts the tool directly (no shell) with its output streams in files of `temp`.
ToolRun RunTool(const TempDir& temp, std::vector<std::string> args) {
    args.insert(args.begin(), kTool);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The same two files serve each run in a test's folder and are truncated each time, so the
    // text is read into the result before returning.
    const std::string outFile = temp.File("tool.out"), errFile = temp.File("tool.err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawn(&pid, kTool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadFile(outFile);
    run.err = ReadFile(errFile);
    return run;
}

// Keeps empty parts: "a\t\tb" split at tabs gives "a", "" and "b", and an empty text gives one
// empty part. A text ending in the separator has an empty last part, which is what lets Mutate
// join lines back without losing the final newline. The separator must not be empty, or the search
// would never move on.
std::vector<std::string> SplitText(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + separator.size();
    }
}

// Tabs are trimmed too, so empty cells at either end of a row disappear and the row gets shorter.
std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Rows of a table section as the game's loader sees them: trimmed, blank ones skipped, split at tabs.
std::vector<std::vector<std::string>> Rows(const std::string& section) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : SplitText(section, "\n"))
        if (std::string row = Trim(line); !row.empty()) rows.push_back(SplitText(row, "\t"));
    return rows;
}

// Lists the shipped folder's files, whatever copy a test works on. The sort puts the two-digit
// prefixes in order, and that order is the order of the sections in the table file.
std::vector<std::string> SourceFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(kSources))
        if (entry.path().extension() == ".tsv") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The plain table text the sources stand for: each file's rows after its header, in file order.
std::string ExpectedPlainText(const std::string& sourcesDir) {
    std::string text;
    bool firstSection = true;
    for (const std::string& file : SourceFiles()) {
        // Goes between sections only, so sixteen files give fifteen separators.
        if (!firstSection) text += "\t`\t";
        firstSection = false;
        std::vector<std::string> lines = SplitText(ReadFile(sourcesDir + "/" + file), "\n");
        // Reset for each file: the first line that is not blank is the header and is dropped, and
        // a newline goes between rows but not after the last.
        bool header = true, firstRow = true;
        for (const std::string& line : lines) {
            std::string row = Trim(line);
            if (row.empty()) continue;
            if (header) {
                header = false;
                continue;
            }
            if (!firstRow) text += "\n";
            firstRow = false;
            text += row;
        }
    }
    return text;
}

class TorviTablesTest : public ::testing::Test {
protected:
    std::string Sources() {
        std::string dir = temp.File("tables");
        // Copied on the first call only, so a test's changes survive later calls.
        if (!fs::exists(dir)) fs::copy(kSources, dir);
        return dir;
    }
    ToolRun Compile(const std::string& sourcesDir, const std::string& out) {
        return RunTool(temp, {"compile", "--config", kConfig, "--sources", sourcesDir, "--out", out});
    }
    // The config can be replaced to try another key on the same file.
    ToolRun Decrypt(const std::string& file, const std::string& config = kConfig) {
        return RunTool(temp, {"decrypt", "--config", config, "--in", file});
    }

    TempDir temp;
};

TEST_F(TorviTablesTest, CompileThenDecryptGivesBackTheSourceRows) {
    // The folders above the file do not exist yet; compile has to create them.
    const std::string out = temp.File("data/GameData/TableData/gamedata");
    ToolRun compiled = Compile(kSources, out);
    ASSERT_EQ(compiled.exitCode, 0) << compiled.err;

    ToolRun decrypted = Decrypt(out);
    ASSERT_EQ(decrypted.exitCode, 0) << decrypted.err;
    // The expected text is built from the sources by this file's own code, so an error shared by
    // compile and decrypt still shows.
    EXPECT_EQ(decrypted.out, ExpectedPlainText(kSources));
    EXPECT_EQ(SplitText(decrypted.out, "\t`\t").size(), 16u);
}

// Files saved by other editors: carriage returns, blank lines, a byte-order mark, padded rows.
TEST_F(TorviTablesTest, LineEndingsAndBlankLinesDoNotChangeTheFile) {
    const std::string plainOut = temp.File("plain"), messyOut = temp.File("messy");
    ASSERT_EQ(Compile(kSources, plainOut).exitCode, 0);

    std::string dir = Sources();
    for (const std::string& file : SourceFiles()) {
        // The mark and a line break come first, so the header moves down to the second line. Each
        // line then gets spaces around it and an empty line after it.
        std::string text = ReadFile(dir + "/" + file), messy = "\xEF\xBB\xBF\n";
        for (const std::string& line : SplitText(text, "\n")) messy += "  " + line + " \r\n\r\n";
        WriteFile(dir + "/" + file, messy);
    }
    ToolRun run = Compile(dir, messyOut);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Compares the encrypted files directly, which works because the same rows under the same key
    // give the same bytes.
    EXPECT_EQ(ReadFile(messyOut), ReadFile(plainOut));
}

// One fault put into a copy of the shipped sources: a cell replaced, or a line deleted.
struct Refusal {
    const char* file;
    int line;                 // 1-based, as the error names it
    int column;               // 1-based cell of that line to replace
    const char* replacement;  // nullptr: delete the line
    const char* expected;     // must appear in the tool's error output
};

const Refusal kRefusals[] = {
    {"00_ballData.tsv", 3, 6, "x5", "00_ballData.tsv line 3, column 6 (ballPrice): int32 cell \"x5\""},
    {"15_stageData.tsv", 2, 2, "1,50", "15_stageData.tsv line 2, column 2 (dollarReward): float cell"},
    {"15_stageData.tsv", 2, 5, "4,7", "15_stageData.tsv line 2, column 5 (pieceRange): int array cell"},
    {"15_stageData.tsv", 3, 8, "[2,3.5]\t[1,2]", "15_stageData.tsv line 3: row has 9 cells"},
    {"15_stageData.tsv", 2, 8, "[1e400]", "15_stageData.tsv line 2, column 8 (singleTime): float array cell"},
    {"15_stageData.tsv", 2, 5, "null", "15_stageData.tsv line 2, column 5 (pieceRange): int array cell"},
    {"13_profile.tsv", 2, 1, "", "13_profile.tsv line 2: row has 15 cells"},
    {"04_glimDailyRewardData.tsv", 4, 1, "1",
     "04_glimDailyRewardData.tsv line 4, column 1 (id): id \"1\" is already used on line 3"},
    {"07_glimLeaderboardData.tsv", 1, 2, "currentRanking",
     "07_glimLeaderboardData.tsv line 1, column 2 (coin)"},
    {"10_glimRaffleData.tsv", 2, 2, "Daily \xff Raffle",
     "10_glimRaffleData.tsv line 2, column 2 (name): text cell is not valid UTF-8"},
    // Checked once every file parses:
    {"12_glimSpinGameData.tsv", 19, 0, nullptr,
     "12_glimSpinGameData.tsv: has 17 rows; the game needs at least 18"},
    {"14_releaseData.tsv", 501, 0, nullptr, "14_releaseData.tsv: has 499 rows; the game needs at least 500"},
    {"14_releaseData.tsv", 7, 1, "05", "14_releaseData.tsv line 7, column 1 (id)"},
    {"15_stageData.tsv", 2, 5, "[7,4]",
     "15_stageData.tsv line 2, column 5 (pieceRange): elements are out of order"},
    {"10_glimRaffleData.tsv", 2, 5, "raffle_dayly", "10_glimRaffleData.tsv line 2, column 5 (timerName)"},
    {"01_claimTimerData.tsv", 2, 2, "daily_rewards",
     "01_claimTimerData.tsv: has no timer named \"daily_reward\""},
    // Only the second shop page frees skins by stage, so a locked stage skin elsewhere is never had.
    {"00_ballData.tsv", 4, 5, "1", "00_ballData.tsv line 4, column 5 (unlockType)"},
};

std::string Mutate(const std::string& text, const Refusal& refusal) {
    std::vector<std::string> lines = SplitText(text, "\n");
    // The table counts lines and columns from 1, the vectors from 0.
    const size_t index = size_t(refusal.line - 1);
    if (!refusal.replacement) {
        lines.erase(lines.begin() + index);
    } else {
        // at() throws on a line or column the file does not have, so a refusal entry that no
        // longer fits its source fails the test instead of changing nothing.
        std::vector<std::string> cells = SplitText(lines.at(index), "\t");
        cells.at(size_t(refusal.column - 1)) = refusal.replacement;
        lines[index].clear();
        for (size_t i = 0; i < cells.size(); ++i) lines[index] += (i ? "\t" : "") + cells[i];
    }
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    return joined;
}

TEST_F(TorviTablesTest, RefusesBrokenSourcesNamingFileLineAndColumn) {
    for (const Refusal& refusal : kRefusals) {
        // A fresh copy for each entry, so one fault is present at a time and the message can only
        // come from it.
        TempDir dir;
        fs::copy(kSources, dir.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const std::string file = dir.File(refusal.file);
        WriteFile(file, Mutate(ReadFile(file), refusal));
        // An earlier table file must survive a refused compile.
        const std::string out = dir.File("gamedata");
        WriteFile(out, "previous table file");

        ToolRun run = Compile(dir.Path(), out);
        EXPECT_EQ(run.exitCode, 1) << refusal.expected;
        // Searches for a part of the output, so other messages may stand beside the expected one.
        EXPECT_NE(run.err.find(refusal.expected), std::string::npos)
            << "wanted: " << refusal.expected << "\ngot:\n"
            << run.err;
        EXPECT_EQ(ReadFile(out), "previous table file") << refusal.expected;
    }
}

TEST_F(TorviTablesTest, RefusesMissingAndStraySourceFiles) {
    std::string dir = Sources();
    // Two faults at once, one missing and one stray file: a single run must name both.
    fs::remove(dir + "/07_glimLeaderboardData.tsv");
    WriteFile(dir + "/16_extra.tsv", "id\n1\n");
    ToolRun run = Compile(dir, temp.File("gamedata"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("07_glimLeaderboardData.tsv: cannot be read"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("16_extra.tsv: is not a table source"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(temp.File("gamedata")));
}

TEST_F(TorviTablesTest, DecryptRefusesAWrongKeyADamagedFileAndBadArguments) {
    const std::string out = temp.File("gamedata");
    ASSERT_EQ(Compile(kSources, out).exitCode, 0);

    const std::string otherKey = temp.File("other.json");
    // A key of 32 characters, unlike the short one below, so the refusal comes from decryption and
    // not from the key check.
    WriteFile(otherKey, R"({"tables": {"dataKey": "another-key-of-32-characters-ok!"}})");
    ToolRun wrongKey = Decrypt(out, otherKey);
    EXPECT_EQ(wrongKey.exitCode, 1);
    EXPECT_NE(wrongKey.err.find("cannot be decrypted"), std::string::npos) << wrongKey.err;
    // Nothing of the wrongly decrypted text may reach stdout.
    EXPECT_EQ(wrongKey.out, "");

    const std::string damaged = temp.File("damaged");
    // One hundred characters of Base64 and a "!", which is outside its alphabet; the length of 101
    // is no multiple of four either.
    WriteFile(damaged, ReadFile(out).substr(0, 100) + "!");
    EXPECT_EQ(Decrypt(damaged).exitCode, 1);

    const std::string shortKey = temp.File("short.json");
    WriteFile(shortKey, R"({"tables": {"dataKey": "too short"}})");
    ToolRun refusedKey = Decrypt(out, shortKey);
    EXPECT_EQ(refusedKey.exitCode, 1);
    EXPECT_NE(refusedKey.err.find("tables.dataKey"), std::string::npos) << refusedKey.err;

    // Exit code 2 is for the command line: required options left out here, an unknown command
    // below.
    EXPECT_EQ(RunTool(temp, {"compile", "--sources", kSources}).exitCode, 2);
    EXPECT_EQ(RunTool(temp, {"pack"}).exitCode, 2);
}

// The file the build ships, read as the game reads it: Base64, AES under the data key, sections.
class TorviTablesShippedFileTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on sixteen
    // sections.
    void SetUp() override {
        const std::string path = std::string(TORVI_BUILD_DIR) + "/data/GameData/TableData/gamedata";
        ASSERT_TRUE(fs::exists(path)) << "the build writes " << path;
        ASSERT_TRUE(Engine::Settings::Load(kConfig, ""));
        std::string cipher, plain;
        ASSERT_TRUE(Engine::Crypto::Base64Decode(ReadFile(path), cipher));
        ASSERT_TRUE(
            Engine::Crypto::AesEcbDecrypt(Engine::Settings::GetString("tables.dataKey"), cipher, plain));
        for (const std::string& section : SplitText(plain, "\t`\t")) sections.push_back(Rows(section));
        ASSERT_EQ(sections.size(), 16u);
    }
    // The index is the number in the source file's name, so Section(15) is the stage table.
    const std::vector<std::vector<std::string>>& Section(int index) { return sections[size_t(index)]; }

    // Sections, then rows, then cells. The file has no headers, so row 0 is the first data row and
    // cells are found by position.
    std::vector<std::vector<std::vector<std::string>>> sections;
};

TEST_F(TorviTablesShippedFileTest, HoldsEveryRowTheGameNeeds) {
    // Equal bounds mean an exact count; the others leave room to grow. Section 1, the timers, has
    // no count here because its names are checked below.
    const struct {
        int section;
        size_t minimum, maximum;
    } counts[] = {
        {0, 48, 48},         // knife skins: three shop pages of 16
        {2, 1, 1},           // global constants
        {3, 1, 100},         // products
        {4, 7, 7},           // daily reward ladder
        {5, 1, 1},           // hub settings
        {6, 20, 100},        // home-spin cards
        {7, 1, 1},           // leaderboard row
        {8, 1, 20},          // lotto prize tiers
        {9, 10, 10},         // lotto ticket slots
        {10, 4, 4},          // raffles
        {11, 12, 12},        // scratch cards
        {12, 18, 18},        // wheel cells
        {13, 1, 1},          // profile
        {14, 500, 500},      // payout budget by ads watched
        {15, 1000, 100000},  // levels
    };
    for (const auto& count : counts) {
        EXPECT_GE(Section(count.section).size(), count.minimum) << "section " << count.section;
        EXPECT_LE(Section(count.section).size(), count.maximum) << "section " << count.section;
    }
    // The id has to equal the row's position, written without leading zeros.
    for (size_t i = 0; i < Section(14).size(); ++i) EXPECT_EQ(Section(14)[i][0], std::to_string(i));

    std::set<std::string> timers;
    for (const auto& row : Section(1)) timers.insert(row[1]);
    for (const char* name :
         {"daily_reward", "spin_card_refresh", "new_spin_card", "scratch_card_refresh", "spin_game_refresh"})
        EXPECT_TRUE(timers.count(name)) << name;
    // Cell 4 is the raffle's timerName, which must be one of the names collected from cell 1 of
    // the timer table.
    for (const auto& raffle : Section(10)) EXPECT_TRUE(timers.count(raffle[4])) << raffle[4];

    int stageSkins = 0;
    // Rows 16 to 31 are the second shop page, and cell 4 is the unlockType, where "1" stands for a
    // skin freed by stage.
    for (size_t i = 16; i < 32; ++i) stageSkins += Section(0)[i][4] == "1";
    EXPECT_GT(stageSkins, 0);
}

// With every dollar offer taken, offers come at the end of levels 0, 3, 7, 11, ...: those rows pay,
// and the row before each of them carries no reward so an offer never comes a level early.
TEST_F(TorviTablesShippedFileTest, DollarLevelsFollowTheOfferRhythm) {
    const auto& stages = Section(15);
    EXPECT_GT(std::stof(stages[0][1]), 0.f);
    // Steps through levels 3, 7, 11 and so on and looks at the row before each: 2, 6, 10. Rows
    // such as 4 and 5 are not checked here.
    for (size_t level = 3; level < stages.size(); level += 4) {
        EXPECT_GT(std::stof(stages[level][1]), 0.f) << level;
        EXPECT_EQ(std::stof(stages[level - 1][1]), 0.f) << level - 1;
    }
}

}  // namespace
