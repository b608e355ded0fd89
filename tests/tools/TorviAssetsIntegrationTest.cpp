// Runs the real torvi-assets program into a temporary data folder and reads what it made the way the
// game will: manifests, PNG pictures and WAV sounds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/crypto/Crypto.h"
#include "engine/render/ImageCodec.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string kTool = std::string(TORVI_BUILD_DIR) + "/torvi-assets";
const std::string kTables = std::string(TORVI_SOURCE_DIR) + "/assets/tables";

// A file that cannot be opened reads as an empty string, so callers see a missing file as empty
// content, not as an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the tool directly (no shell), its output streams thrown away; returns the exit code.
int RunTool(std::vector<std::string> args) {
    args.insert(args.begin(), kTool);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int exitCode = -1;
    if (posix_spawn(&pid, kTool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A tool killed by a signal has no exit status and counts as -1, the same as one that
        // never started.
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return exitCode;
}

// One column of a table source, by header name.
std::vector<std::string> TableColumn(const std::string& file, const std::string& column) {
    std::istringstream lines(ReadFile(kTables + "/" + file));
    std::string line;
    std::vector<std::string> values;
    // Negative until the header line has been read, which is how the loop tells the header from
    // the data rows.
    int index = -1;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream cellStream(line);
        for (std::string cell; std::getline(cellStream, cell, '\t');) cells.push_back(cell);
        if (index < 0) {
            for (size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == column) index = int(i);
            // An unknown column gives an empty list, so callers check the size before looping over
            // the values.
            if (index < 0) return {};
        } else if (size_t(index) < cells.size()) {
            values.push_back(cells[size_t(index)]);
        }
    }
    return values;
}

// Reads four bytes, lowest first: 44 AC 00 00 gives 0xAC44, which is 44100. The top byte is
// widened to unsigned before the shift, since a value of 0x80 or more would otherwise run into the
// sign bit of int. The caller makes sure at + 3 is inside the string.
uint32_t Le32(const std::string& b, size_t at) {
    return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

// Runs the tool once for the whole suite and lets the tests share the folder it filled. Each test
// first asserts exitCode_, so a failed run is reported as such rather than as many missing files.
// A test that changes the folder must leave it complete again for whichever test comes next.
class TorviAssetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        out_ = std::make_unique<TempDir>();
        exitCode_ = RunTool({"--out", out_->Path()});
    }
    static void TearDownTestSuite() { out_.reset(); }

    static std::string Path(const std::string& relative) { return out_->Path() + "/" + relative; }
    static Json Manifest(const std::string& relative) {
        // With exceptions switched off, a missing or malformed manifest comes back as a discarded
        // value, which callers test with is_discarded().
        return Json::parse(ReadFile(Path(relative)), nullptr, false);
    }
    // Names listed by a sprite collection's manifest, in order.
    static std::vector<std::string> SpriteNames(const std::string& collection) {
        std::vector<std::string> names;
        Json manifest = Manifest("sprites/" + collection + ".json");
        if (manifest.is_discarded()) return names;
        for (const Json& sprite : manifest["sprites"]) names.push_back(sprite["name"]);
        return names;
    }

    static std::unique_ptr<TempDir> out_;
    static int exitCode_;
};

std::unique_ptr<TempDir> TorviAssetsTest::out_;
int TorviAssetsTest::exitCode_ = -1;

TEST_F(TorviAssetsTest, EverySpriteDecodesAtItsListedSizeAndTheKnivesAllDiffer) {
    ASSERT_EQ(exitCode_, 0);
    // Holds a digest of each knife's pixels; a duplicate picture would collapse into one entry and
    // leave the set short of 48.
    std::set<std::string> knifePixels;
    for (const std::string collection : {"knife", "icon", "symbol", "ui", "arcade"}) {
        Json manifest = Manifest("sprites/" + collection + ".json");
        ASSERT_FALSE(manifest.is_discarded()) << collection;
        ASSERT_EQ(manifest["collection"], collection);
        for (const Json& sprite : manifest["sprites"]) {
            std::string name = sprite["name"];
            Engine::ImageCodec::Image image;
            std::string error;
            ASSERT_TRUE(Engine::ImageCodec::Decode(ReadFile(Path("sprites/" + std::string(sprite["file"]))),
                                                   image, error))
                << name << ": " << error;
            EXPECT_EQ(sprite["resource"], "sprites/" + std::string(collection) + "/" + name);
            EXPECT_EQ(image.width, sprite["size"][0]) << name;
            EXPECT_EQ(image.height, sprite["size"][1]) << name;
            size_t visible = 0;
            // The pixels are four bytes each with alpha last, so this counts the alpha bytes above
            // 32. A 64 by 64 picture has 16384 bytes and 4096 pixels, and needs more than 4096 /
            // 20 = 204 visible ones.
            for (size_t i = 3; i < image.pixels.size(); i += 4) visible += image.pixels[i] > 32;
            EXPECT_GT(visible, image.pixels.size() / 4 / 20) << name << " is almost empty";
            if (std::string(collection) == "knife") {
                // Byte 3 is the alpha of the first pixel.
                EXPECT_EQ(image.pixels[3], 0) << name << ": the corner should be transparent";
                knifePixels.insert(Engine::Crypto::Md5Hex(
                    {reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size()}));
            }
        }
    }
    std::vector<std::string> knives = SpriteNames("knife");
    // Fatal, because front() and back() need a list that is not empty.
    ASSERT_EQ(knives.size(), 48u);
    EXPECT_EQ(knives.front(), "knife_00");
    EXPECT_EQ(knives.back(), "knife_47");
    EXPECT_EQ(knifePixels.size(), 48u) << "two knife skins have the same pixels";
}

TEST_F(TorviAssetsTest, TheTablesFindTheirKnivesCardArtAndSymbols) {
    ASSERT_EQ(exitCode_, 0);
    std::vector<std::string> knives = SpriteNames("knife");
    std::vector<std::string> tableKnives = TableColumn("00_ballData.tsv", "name");
    ASSERT_EQ(tableKnives.size(), 48u);
    // Both lists are in file order, so a swapped pair fails here even when every name is present.
    EXPECT_EQ(knives, tableKnives) << "the ball picks its skin by position, the shop by name";

    std::vector<std::string> icons = SpriteNames("icon");
    std::vector<std::string> symbols = SpriteNames("symbol");
    std::set<std::string> iconSet(icons.begin(), icons.end()), symbolSet(symbols.begin(), symbols.end());
    std::vector<std::string> imageIds = TableColumn("11_glimScratchData.tsv", "imageId");
    std::vector<std::string> homeIds = TableColumn("06_glimHomeSpinData.tsv", "imageId");
    // These minimums also catch a renamed column: TableColumn would return an empty list and the
    // loop below would check nothing.
    EXPECT_GE(imageIds.size(), 12u);
    EXPECT_GE(homeIds.size(), 20u);
    imageIds.insert(imageIds.end(), homeIds.begin(), homeIds.end());
    for (const std::string& id : imageIds) {
        EXPECT_TRUE(iconSet.count(id)) << "no card art " << id;
        for (int digit = 0; digit < 10; ++digit)
            EXPECT_TRUE(symbolSet.count(id + "_" + std::to_string(digit)))
                << "no symbol " << id << "_" << digit;
    }
    std::set<std::string> ui;
    for (const std::string& name : SpriteNames("ui")) ui.insert(name);
    for (const char* name : {"btn_green", "btn_blue", "btn_grey", "panel", "coin", "token", "dollar",
                             "ticket", "star", "lock", "check", "white", "spinner", "ball"})
        EXPECT_TRUE(ui.count(name)) << "no ui sprite " << name;
}

// A picture or sound that the scenes, templates and bundles name but nothing generates would be an
// empty spot or silence in the game: every such path must be among the tool's output.
TEST_F(TorviAssetsTest, EveryPictureAndSoundTheContentNamesIsGenerated) {
    ASSERT_EQ(exitCode_, 0);
    // Group 1 is the path without its quotes, group 2 the kind and group 3 the optional second
    // part with its slash. The closing quote must follow directly, so a string that carries a file
    // extension or a third path level is not matched.
    const std::regex reference(R"re("((sprites|sounds)/[A-Za-z0-9_]+(/[A-Za-z0-9_]+)?)")re");
    size_t checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(std::string(TORVI_SOURCE_DIR) + "/assets")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string text = ReadFile(entry.path());
        // The iterators refer into text, so it has to be a named string that outlives them. The
        // default-constructed end marks the end of the matches.
        for (std::sregex_iterator it(text.begin(), text.end(), reference), end; it != end; ++it) {
            const std::string path = (*it)[1], kind = (*it)[2];
            const bool collection = kind == "sprites" && !(*it)[3].matched;  // a manifest: "sprites/knife"
            // "sounds/jump" leads to sounds/jump.wav, "sprites/knife" to sprites/knife.json and
            // "sprites/knife/knife_05" to sprites/knife/knife_05.png.
            const std::string file = path + (kind == "sounds" ? ".wav" : collection ? ".json" : ".png");
            EXPECT_TRUE(fs::exists(Path(file))) << entry.path().string() << " names " << path;
            ++checked;
        }
    }
    // Keeps the test from passing on no matches at all, for example after a change in how the JSON
    // writes paths.
    EXPECT_GT(checked, 100u) << "the content names its pictures and sounds this way";
}

TEST_F(TorviAssetsTest, EveryNamedSoundIsAPcmWaveAndTheMusicLoopsWithoutASeam) {
    ASSERT_EQ(exitCode_, 0);
    const std::map<std::string, std::vector<std::string>> wanted = {
        {"tones",
         {"button_click", "ButtonClick", "ui_in", "ui_show", "general_ui", "success", "alert", "ball_click",
          "wheel_ding", "coin_get", "coin_adding", "shop_select", "shop_beep", "shop_unlock"}},
        {"effects",
         {"button", "jump", "normalBreakStack", "immortalBreakStack", "passedLevel", "playerDied", "fire",
          "dollar"}},
        {"music", {"background"}},
    };
    Json manifest = Manifest("sounds/sounds.json");
    ASSERT_FALSE(manifest.is_discarded());
    for (const auto& [group, names] : wanted) {
        std::set<std::string> listed;
        for (const Json& sound : manifest[group]) listed.insert(sound["name"]);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(listed.count(name)) << "not listed under " << group;
            std::string wav = ReadFile(Path("sounds/" + name + ".wav"));
            // Fatal, since the fixed offsets below assume the plain 44-byte header: RIFF
            // descriptor, a 16-byte format chunk and the data chunk's head.
            ASSERT_GT(wav.size(), 44u);
            EXPECT_EQ(wav.substr(0, 4), "RIFF");
            // A RIFF size leaves out the first eight bytes, the tag and the size field itself.
            EXPECT_EQ(Le32(wav, 4), wav.size() - 8);
            EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
            EXPECT_EQ(Le16(wav, 20), 1) << "PCM";
            EXPECT_EQ(Le16(wav, 22), 1) << "mono";
            EXPECT_EQ(Le32(wav, 24), 44100u);
            EXPECT_EQ(Le16(wav, 34), 16) << "bits";
            EXPECT_EQ(wav.substr(36, 4), "data");
            // The data chunk has to fill the rest of the file, so the sample count taken from the
            // file size is right.
            ASSERT_EQ(Le32(wav, 40), wav.size() - 44);
            std::vector<int16_t> samples((wav.size() - 44) / 2);
            std::memcpy(samples.data(), wav.data() + 44, samples.size() * 2);
            int peak = 0;
            for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
            EXPECT_GT(peak, 8000) << "nearly silent";
            if (group == "music") {
                // More than two seconds at 44100 mono samples per second.
                EXPECT_GT(samples.size(), 44100u * 2);
                // The jump from the last sample back to the first is no bigger than a step inside it.
                int largestStep = 0;
                for (size_t i = 1; i < samples.size(); ++i)
                    largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
                EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
            }
        }
    }
}

TEST_F(TorviAssetsTest, ARerunRewritesOnlyMissingOrDamagedFiles) {
    ASSERT_EQ(exitCode_, 0);
    // Taken before the damage below, so each other file, manifests included, can be shown to keep
    // its write time.
    std::map<std::string, fs::file_time_type> stamps;
    for (const auto& entry : fs::recursive_directory_iterator(out_->Path()))
        if (entry.is_regular_file()) stamps[entry.path().string()] = entry.last_write_time();
    const std::string damaged = Path("sprites/knife/knife_05.png"), missing = Path("sounds/coin_get.wav");
    // Saved first, because the rerun must bring back exactly these bytes. That also leaves the
    // shared folder whole for other tests.
    const std::string damagedBytes = ReadFile(damaged), missingBytes = ReadFile(missing);
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << "not a picture";
    fs::remove(missing);

    // Fewer workers this time: the output must not depend on how the work was spread.
    ASSERT_EQ(RunTool({"--out", out_->Path(), "--jobs", "2"}), 0);
    EXPECT_EQ(ReadFile(damaged), damagedBytes);
    EXPECT_EQ(ReadFile(missing), missingBytes);
    for (const auto& [path, stamp] : stamps) {
        if (path == damaged || path == missing) continue;
        EXPECT_EQ(fs::last_write_time(path), stamp) << path << " was rewritten";
    }
}

TEST(TorviAssetsCommandLineTest, RefusesWhatItDoesNotUnderstand) {
    TempDir out;
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--out"},
        {"--out", out.Path(), "--jobs", "0"},
        {"--out", out.Path(), "--jobs", "many"},
        {"--out", out.Path(), "--colour", "red"},
    };
    // Exit code 2 means the command line was refused; the test below gets 1 for work that failed.
    for (const auto& args : cases) EXPECT_EQ(RunTool(args), 2) << ::testing::PrintToString(args);
    // The folder named by some cases exists and stays empty, so a refusal comes before any output
    // is written.
    EXPECT_TRUE(fs::is_empty(out.Path()));
}

// An output folder that cannot be made is one clear reason, not one per file nor a wrong one.
TEST(TorviAssetsCommandLineTest, AnOutputFolderThatCannotBeMadeIsOneReason) {
    TempDir temp;
    // A regular file where a parent folder is needed makes file/data impossible to create,
    // whatever the user's rights.
    std::ofstream(temp.File("file")) << "in the way";
    // The leading :: picks the shared helper, which keeps the error output; the local RunTool
    // discards it.
    ToolRun run = ::RunTool(kTool, temp, {"--out", temp.File("file/data"), "--jobs", "2"});
    EXPECT_EQ(run.exitCode, 1);
    const std::string why = "cannot make the output folder";
    ASSERT_NE(run.err.find(why), std::string::npos) << run.err;
    // The first and last match are the same position only if the message appears once, even with
    // two workers.
    EXPECT_EQ(run.err.find(why), run.err.rfind(why)) << run.err;
    EXPECT_EQ(run.err.find("encoded"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

}  // namespace
