// Saving survives kill -9 at any moment: the process that saves is killed again and again at random
// points, and after every kill the preference store opens undamaged and every record file parses,
// each holding a value that was written, never older than the last one confirmed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "engine/io/Files.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"

using Json = nlohmann::ordered_json;

namespace {

class SaveCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A write to a child that has just been killed must fail, not end the test with SIGPIPE.
        signal(SIGPIPE, SIG_IGN);
        const unsigned seed = std::random_device{}();
        random.seed(seed);
        RecordProperty("seed", std::to_string(seed));
        std::printf("random seed %u\n", seed);
    }

    int RandomMilliseconds(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    }

    // The store after a kill: it must open without being found damaged. Returns `key`, 0 when unset.
    int StoredInt(const std::string& file, const std::string& key) {
        Engine::PreferenceStore store;
        Engine::Result<> opened = store.Open(file);
        EXPECT_TRUE(opened) << opened.error;
        EXPECT_EQ(store.MovedAsidePath(), "") << "the store was found damaged";
        return store.GetInt(key, 0);
    }

    static Json ParsedObject(const std::string& file) {
        std::string text;
        EXPECT_TRUE(Engine::Files::ReadText(file, text)) << file;
        Json parsed = Json::parse(text, nullptr, false);
        EXPECT_TRUE(parsed.is_object()) << file << " holds: " << text.substr(0, 200);
        return parsed;
    }

    TempDir dir;
    std::mt19937 random;
};

// A record file's name is "<Class>_<id>"; anything else in the folder is a temporary file that a
// killed write left behind.
bool IsRecordFile(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    return name.find('_') != std::string::npos && name.find('.') == std::string::npos;
}

}  // namespace

// The program itself: preference sets from the driver while the boot writes the record files (all
// of them on the first start, the profile's save counter on every start).
TEST_F(SaveCrashTest, ProgramKilledWhileSavingKeepsOldOrNewValues) {
    const std::string prefsFile = dir.File("prefs.sqlite");
    const std::string profileFile = dir.File("json/Profile_1");
    int confirmed = 0;       // the last counter value whose reply came back
    int profileVersion = 0;  // the profile's save counter after the previous kill
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int sent = confirmed;
        {
            ProgramProcess torvi({"--headless", "--drive", "--data-dir", dir.Path()});
            std::thread killer([&torvi, delay = RandomMilliseconds(0, 800)] {
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
                torvi.Kill();
            });
            for (int n = confirmed + 1; n <= confirmed + 100000; ++n) {
                sent = n;
                std::string line = R"({"op":"prefs.set","key":"counter","int":)" + std::to_string(n) + "}";
                std::string reply = torvi.SendLine(line);
                if (reply.empty()) break;
                if (Json::parse(reply, nullptr, false).value("ok", false) != true) {
                    ADD_FAILURE() << "prefs.set refused: " << reply;
                    break;
                }
                confirmed = n;
                if (torvi.SendLine(R"({"op":"step","frames":2})").empty()) break;
            }
            killer.join();
            EXPECT_EQ(torvi.Wait(), -1) << "the program was killed";
        }
        int stored = StoredInt(prefsFile, "counter");
        EXPECT_GE(stored, confirmed) << "a confirmed value was lost";
        EXPECT_LE(stored, sent);
        confirmed = std::max(confirmed, stored);

        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(dir.File("json"), ignored))
            if (IsRecordFile(entry.path())) ParsedObject(entry.path().string());
        if (Engine::Files::Exists(profileFile)) {
            int version = ParsedObject(profileFile).value("version", -1);
            EXPECT_GE(version, profileVersion) << "the profile went back to older values";
            profileVersion = version;
        }
    }

    // A clean start after all that reads what the last kill left.
    ProgramProcess torvi({"--headless", "--drive", "--data-dir", dir.Path()});
    EXPECT_EQ(torvi.Send({{"op", "prefs.get"}, {"key", "counter"}})["value"], confirmed);
    torvi.Send({{"op", "step"}, {"frames", 30}});
    EXPECT_GE(torvi.Send({{"op", "profile"}})["profile"]["version"].get<int>(), profileVersion);
}

// A tight loop of saves, so kills land inside the writes themselves: a child process rewrites a
// record file through atomic replace and sets the same number in the store, then reports it.
TEST_F(SaveCrashTest, WriterKilledMidWriteLeavesTheLastOrTheNextValue) {
    const std::string prefsFile = dir.File("prefs.sqlite");
    const std::string recordFile = dir.File("Record_1");
    int confirmed = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            Engine::PreferenceStore store;
            if (!store.Open(prefsFile)) _exit(1);
            for (int n = confirmed + 1;; ++n) {
                // Sizes vary so a torn write would show as a file that does not parse.
                Json record = {{"id", 1}, {"coin", n}, {"padding", std::string(size_t(n * 37 % 5000), 'x')}};
                if (!Engine::Files::WriteAtomically(recordFile, record.dump())) _exit(1);
                if (!store.SetInt("coin", n)) _exit(1);
                if (write(reports[1], &n, sizeof n) != sizeof n) _exit(1);
            }
        }
        close(reports[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(RandomMilliseconds(5, 120)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself (exit " << WEXITSTATUS(status) << ")";
        for (int n; read(reports[0], &n, sizeof n) == sizeof n;) confirmed = n;
        close(reports[0]);

        // Each value is saved to the file first, then to the store, then confirmed.
        if (!Engine::Files::Exists(recordFile)) {
            EXPECT_EQ(confirmed, 0) << "the record file is gone";
            continue;
        }
        int inFile = ParsedObject(recordFile).value("coin", -1);
        int inStore = StoredInt(prefsFile, "coin");
        EXPECT_TRUE(inFile == confirmed || inFile == confirmed + 1) << inFile << " after " << confirmed;
        EXPECT_TRUE(inStore == confirmed || inStore == inFile) << inStore << " after " << confirmed;
        confirmed = inStore;
    }
}
