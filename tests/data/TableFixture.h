/*
 * Gives table tests a private installation to start the game from. SetUp remembers the
 * process-wide paths and key, replaces them and creates the runtime; TearDown undoes this in
 * reverse. Load turns the current sections into an encrypted file and has the store read it, after
 * which tests use the store directly or look at its record files and the log. Since paths,
 * settings and log are shared by the whole process, derived fixtures must call both base methods.
 */
#pragma once
// TableFixture: a small but complete table file (all 16 sections, two or three rows where progress
// is involved), encrypted with a test key into a temporary data folder, and a temporary persistent
// folder for the record files, and a runtime whose world owns the store. Tests change `sections` and
// call Load() again to simulate a new start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "engine/tables/TableFile.h"
#include "support/TempDir.h"

class TableFixture : public ::testing::Test {
public:
    // Pasted unescaped into a JSON text in SetUp, so it must not contain quotes or backslashes.
    // Encrypt uses the same key by default, which is why the store can read what Load writes.
    static constexpr const char* kKey = "k3Yf0rT3sts0nly-k3Yf0rT3sts0nly!";

    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::Log::Clear();
        // The old values have to be read before UseFolders and MergeText replace them. When no key
        // was set, oldKey stays empty, which TearDown takes as nothing to put back.
        oldDataPath = Engine::App::DataPath();
        oldPersistentPath = Engine::App::PersistentDataPath();
        if (Engine::Settings::Has("tables.dataKey")) oldKey = Engine::Settings::GetJson("tables.dataKey");
        UseFolders("start");
        ASSERT_TRUE(Engine::Settings::MergeText(std::string(R"({"tables":{"dataKey":")") + kKey + "\"}}"));
        // Created last, so that the folders and the key are in place before anything in the
        // runtime can ask for them.
        runtime = std::make_unique<Engine::Runtime>();
    }

    void TearDown() override {
        // Destroyed while the paths still lead to the test folders, so nothing that happens on
        // shutdown can touch the earlier ones.
        runtime.reset();
        Engine::App::SetDataPath(oldDataPath);
        Engine::App::SetPersistentDataPath(oldPersistentPath);
        if (!oldKey.empty()) Engine::Settings::SetJson("tables.dataKey", oldKey);
    }

    // Points the data and persistent folders at empty folders under `name`: a new installation.
    void UseFolders(const std::string& name) {
        // root moves along with the paths, so the record helpers below follow the new
        // installation. Using an earlier name again returns to the files already there.
        root = temp.File(name);
        Engine::App::SetDataPath(root + "/data");
        Engine::App::SetPersistentDataPath(root + "/persistent");
    }

    // Rows per section, in section order; cells separated by tabs.
    static std::vector<std::string> DefaultSections() {
        // A comma ends a section, while adjacent literals without one are joined into the same
        // section, so a misplaced comma would shift every section after it. Tests depend on these
        // values, such as the profile's version 7, 100 coins and 0.5 dollars.
        return {
            "0\tknife0\t1\t0\t0\t0\t0\t#FF0000\n"
            "1\tknife1\t0\t0\t0\t500\t0\t#00FF00\n"
            "2\tknife2\t0\t8\t1\t0\t0\t#0000FF",
            "0\tdaily_reward\t86400\t1",
            "0\t[5000,10000]\t20\t0123456789abcdef0123456789abcdef\tnull\t0.25\t[3,5]",
            "coins_small\tA few coins\tcom.example.coins\t0.99\t$0.99\t1\t0",
            "0\t0\t100\n1\t0\t200",
            "0\t500\t0.5\t1000\t10\t3\t2",
            "h0\t3\t0\t1000\t0\t200\t0\t0.1\t0.2\t1\t1\thome0\n"
            "h1\t4\t1\t0\t2.5\t0\t0.5\t0.05\t0.1\t1\t0\thome1",
            "0\t0\t10000\t10000",
            "0\t0\t100\t0\t0.5",
            "n0\t[]\t0\t0\nn1\t[1,2,3,4,5,6]\t100\t1",
            "r0\tSmall raffle\t5\t100\traffle_small\t0\nr1\tBig raffle\t50\t1000\traffle_big\t2",
            "s0\t1\t0\t500\t0\t100\t0\t0.1\t0.2\t0.05\t3600\t1\t1\tscratch0\n"
            "s1\t2\t1\t0\t1.5\t0\t0.25\t0.1\t0.2\t0.05\t3600\t0\t1\tscratch1",
            "0\t0\t100\t3",
            "1\tu-1\tfb-1\tAnn\thttps://pic/"
            "1.png\t7\t100\t0.5\t11\t3\t2\t[1,2,3,4,5,6]\t12\t13\t14\t15\t16\t0\t17\t1",
            "0\t0\t1000\t1.5\n1\t1\t2000\t2.5",
            "0\t0\t10\t8\t[3,5]\t[0,2]\t[60,120]\t[1.5,3]",
        };
    }
    // Each test runs on its own fixture object and so starts from a fresh copy; edits take effect
    // at the next Load.
    std::vector<std::string> sections = DefaultSections();

    std::string PlainText() const {
        return Engine::TableFile::JoinSections({sections.begin(), sections.end()});
    }

    // Another key can be passed to produce a file that the configured key does not match. The
    // check is not fatal, because ASSERT macros work only in functions returning void; on failure
    // the result is empty text.
    static std::string Encrypt(const std::string& plain, const std::string& key = kKey) {
        Engine::Result<std::string> file = Engine::TableFile::Encode(key, plain);
        EXPECT_TRUE(file) << file.error;
        return file.value_or("");
    }

    // Writes the text as given, without encrypting it, so a test can also store a damaged file.
    void WriteTableFile(const std::string& fileText) {
        const std::string path = Engine::App::DataPath() + "/GameData/TableData/gamedata";
        ASSERT_TRUE(Engine::Files::CreateDirectories(Engine::Files::DirectoryOf(path)));
        ASSERT_TRUE(Engine::Files::WriteAtomically(path, fileText));
    }

    // A new start of the game with the current sections.
    Engine::Result<> Load() {
        // Only the table file is replaced. Record files stay in the persistent folder, so progress
        // saved earlier is there for the new start.
        WriteTableFile(Encrypt(PlainText()));
        return Data().Init();
    }

    // Valid only while the runtime exists, because its world owns the store.
    static TorviGame::GameData& Data() { return *TorviGame::GameData::Instance(); }

    std::string RecordPath(const std::string& name) const { return root + "/persistent/json/" + name; }
    std::string ReadRecord(const std::string& name) const {
        std::string text;
        // A file that cannot be read fails the test but does not stop it.
        EXPECT_TRUE(Engine::Files::ReadText(RecordPath(name), text)) << name;
        return text;
    }
    nlohmann::ordered_json RecordJson(const std::string& name) const {
        // Keeps the keys in file order. Text that is not JSON makes parse throw, which ends the
        // test as failed.
        return nlohmann::ordered_json::parse(ReadRecord(name));
    }
    void WriteRecord(const std::string& name, const std::string& text) {
        ASSERT_TRUE(Engine::Files::WriteAtomically(RecordPath(name), text));
    }
    std::vector<std::string> RecordFiles() const {
        std::vector<std::string> names;
        // With an error code, a folder that does not exist yet gives an empty list instead of an
        // exception.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(root + "/persistent/json", ec))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so the names are sorted to compare equal on every
        // machine.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Returns the messages of exactly this level, not of more severe ones, logged since the last
    // Clear.
    static std::vector<std::string> Logged(Engine::LogLevel level) {
        std::vector<std::string> found;
        for (const Engine::LogEntry& entry : Engine::Log::History())
            if (entry.level == level) found.push_back(entry.message);
        return found;
    }

    // Declared before runtime and therefore destroyed after it, so the folder outlasts whatever
    // uses it.
    TempDir temp;
    std::string root;
    std::unique_ptr<Engine::Runtime> runtime;

private:
    std::string oldDataPath;
    std::string oldPersistentPath;
    std::string oldKey;
};
