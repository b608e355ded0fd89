/*
 * Checks the preference store against real SQLite files: what survives a restart, what happens to
 * damaged, locked, read-only or unusable files, and how a failed write is reported. Most tests use
 * the store directly and confirm its effect by closing and reopening it, through a second raw
 * connection, or by comparing file bytes. The facade tests need a live Runtime, because the facade
 * serves that world's store, and they check that a session goes on in memory when the disk
 * refuses. Across all of them, a failure has to be returned to the caller and data already on disk
 * has to stay intact.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempDir.h"

namespace {
using Engine::Log;
using Engine::PreferenceStore;
using Engine::PreferenceType;
namespace Files = Engine::Files;

// A second, independent connection to the same file: what another process (or the next run) sees.
class RawDatabase {
public:
    // SQLite creates the file on first write if it does not exist, which one of the damage cases
    // uses to build a foreign database.
    explicit RawDatabase(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDatabase() { sqlite3_close(db_); }
    // Runs one or more statements separated by semicolons and returns the SQLite result code.
    int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // The value column of `key` as text, or "<missing>".
    std::string ValueOf(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
        // The key is bound, not pasted into the query, so quotes in it do no harm.
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string out = "<missing>";
        if (sqlite3_step(statement) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The column text belongs to the statement, so it is copied into the result before this
        // frees it.
        sqlite3_finalize(statement);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// A failed read marks the test as failed with the path, but the test goes on.
std::string ReadBytes(const std::string& path) {
    std::string out;
    EXPECT_TRUE(Files::ReadText(path, out)) << path;
    return out;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Log::Clear();
    }
    // Also runs for tests that never opened the facade, and after a test's own Runtime is gone, so
    // Close has to cope with both.
    void TearDown() override {
        Engine::Prefs::Close();
        Log::SetEchoToStderr(true);
    }
    // Closing first means that later reads come from the file and not from the open store. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    void Reopen() {
        store.Close();
        ASSERT_TRUE(store.Open(file));
    }

    // Order matters: the file path is built from the folder, and members are destroyed in reverse,
    // so the store goes before the folder it lives in.
    TempDir temp;
    std::string file = temp.File("persistent/prefs.sqlite");
    PreferenceStore store;
};

TEST_F(PreferenceStoreTest, ValuesAndDeletionsSurviveARestart) {
    // Keys that would break a query built from text, and values at the edges of their types.
    const std::string hostileKey = "x'); DROP TABLE prefs; --";
    ASSERT_TRUE(store.Open(file));  // the folder does not exist yet
    EXPECT_TRUE(store.SetInt("sound", 0));
    EXPECT_TRUE(store.SetInt("min", INT32_MIN));
    EXPECT_TRUE(store.SetInt("max", INT32_MAX));
    EXPECT_TRUE(store.SetString("name", "Ünïcode ✓"));
    EXPECT_TRUE(store.SetString("empty", std::string_view{}));  // empty views may carry no pointer
    EXPECT_TRUE(store.SetString(hostileKey, "kept"));
    EXPECT_TRUE(store.SetString(std::string_view{}, "empty key"));
    EXPECT_TRUE(store.SetString("switched", "text first"));
    EXPECT_TRUE(store.SetInt("switched", 7));  // the last set wins, with its type
    EXPECT_TRUE(store.SetInt("gone", 1));
    EXPECT_TRUE(store.DeleteKey("gone"));

    Reopen();
    // The fallback differs from the stored 0, so a lost key would show.
    EXPECT_EQ(store.GetInt("sound", 1), 0);
    EXPECT_EQ(store.GetInt("min"), INT32_MIN);
    EXPECT_EQ(store.GetInt("max"), INT32_MAX);
    EXPECT_EQ(store.GetString("name"), "Ünïcode ✓");
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_EQ(store.TypeOf("empty"), PreferenceType::String);
    EXPECT_EQ(store.GetString(hostileKey), "kept");
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(store.GetInt("switched"), 7);
    // A getter of the wrong type gives the fallback; the number 7 is not turned into text.
    EXPECT_EQ(store.GetString("switched", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.TypeOf("gone"), PreferenceType::Missing);
    EXPECT_EQ(store.GetInt("name", -1), -1);
    // Ten keys were tried in the end as sound, min, max, name, empty, the hostile one, the empty
    // key and switched: switched counts once and the deleted key not at all, which leaves 8.
    EXPECT_EQ(store.KeyCount(), 8u);

    EXPECT_TRUE(store.DeleteAll());
    Reopen();
    EXPECT_EQ(store.KeyCount(), 0u);
    EXPECT_EQ(Log::CountLevel(Engine::LogLevel::Error), 0);
}

TEST_F(PreferenceStoreTest, EachSetIsOnDiskWhenItReturns) {
    ASSERT_TRUE(store.Open(file));
    // Stays open next to the store, so each query sees only what the store has already committed,
    // without waiting for it to close.
    RawDatabase other(file);
    EXPECT_TRUE(store.SetInt("coins", 42));
    EXPECT_EQ(other.ValueOf("coins"), "42");
    EXPECT_TRUE(store.SetString("coins", "many"));
    EXPECT_EQ(other.ValueOf("coins"), "many");
    EXPECT_TRUE(store.DeleteKey("coins"));
    EXPECT_EQ(other.ValueOf("coins"), "<missing>");
}

TEST_F(PreferenceStoreTest, ValuesWrittenByHandOutsideTheTypesGiveTheFallback) {
    ASSERT_TRUE(store.Open(file));
    RawDatabase other(file);
    // 4294967296 is 2 to the power of 32. Cut to 32 bits it would read as 0, so the fallback of -1
    // shows that the range is checked. The rows arrive after the store was opened, so it must also
    // notice changes made by another connection.
    ASSERT_EQ(other.Exec("INSERT INTO prefs VALUES ('big', 4294967296), ('real', 1.5), ('blob', x'00')"),
              SQLITE_OK);
    EXPECT_EQ(store.GetInt("big", -1), -1);
    // The type tells how the value is stored, not whether GetInt can return it.
    EXPECT_EQ(store.TypeOf("big"), PreferenceType::Int);
    EXPECT_EQ(store.GetInt("real", -1), -1);
    EXPECT_EQ(store.GetString("blob", "fallback"), "fallback");
    EXPECT_EQ(store.TypeOf("real"), PreferenceType::Other);
}

// One way to spoil a store: the name labels failures, and the function leaves the spoiled file at
// the given path.
struct Damage {
    const char* name;
    std::function<void(const std::string& file)> make;
};

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndReplacedByAnEmptyStore) {
    const Damage cases[] = {
        {"garbage bytes",
         [](const std::string& f) { ASSERT_TRUE(Files::WriteAtomically(f, "not a db\x01\x02")); }},
        {"garbage with a journal companion",
         [](const std::string& f) {
             ASSERT_TRUE(Files::WriteAtomically(f, std::string(4096, '\xee')));
             // SQLite looks for its write-ahead log under this name beside the database, so a
             // stale one must not get in the way of the new store.
             ASSERT_TRUE(Files::WriteAtomically(f + "-wal", "stale journal"));
         }},
        {"another program's table",
         [](const std::string& f) {
             // A sound database whose table has the right name but other columns is treated as
             // damage too. The connection closes at the end of the lambda, before the bytes are
             // read.
             RawDatabase foreign(f);
             ASSERT_EQ(foreign.Exec("CREATE TABLE prefs (name TEXT, amount REAL)"), SQLITE_OK);
         }},
        {"cut short",
         [](const std::string& f) {
             {
                 // The inner scope ends the store before its file is read and cut.
                 PreferenceStore full;
                 ASSERT_TRUE(full.Open(f));
                 // 2000 values of 100 characters make at least 200,000 bytes, so the file spans
                 // many pages.
                 for (int i = 0; i < 2000; ++i)
                     EXPECT_TRUE(full.SetString("key" + std::to_string(i), std::string(100, 'v')));
             }
             std::string bytes = ReadBytes(f);
             // The first half keeps a valid header but lacks pages, so looking at the start of the
             // file is not enough to find this damage.
             ASSERT_TRUE(Files::WriteAtomically(f, bytes.substr(0, bytes.size() / 2)));
         }},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        TempDir folder;
        const std::string path = folder.File("prefs.sqlite");
        damage.make(path);
        const std::string original = ReadBytes(path);
        // Building the damage may itself log, and the counts below are for the opening alone.
        Log::Clear();

        PreferenceStore damaged;
        // Taken before opening, so that the time in the new name must lie between this and the
        // check below.
        const int64_t before = Engine::Clock::NowSeconds();
        ASSERT_TRUE(damaged.Open(path));
        const std::string aside = damaged.MovedAsidePath();
        const std::string prefix = path + ".corrupt-";
        ASSERT_EQ(aside.substr(0, prefix.size()), prefix);
        // The number after the prefix is a time in seconds; stoll reads the leading digits and
        // ignores whatever follows them.
        const int64_t stamp = std::stoll(aside.substr(prefix.size()));
        EXPECT_TRUE(stamp >= before && stamp <= Engine::Clock::NowSeconds()) << aside;
        EXPECT_TRUE(ReadBytes(aside) == original);  // unchanged, byte for byte
        EXPECT_EQ(Log::CountLevel(Engine::LogLevel::Error), 1);
        EXPECT_EQ(Log::Count(path), 1);

        EXPECT_EQ(damaged.KeyCount(), 0u);
        EXPECT_TRUE(damaged.SetInt("fresh", 5));
        damaged.Close();
        // The replacement is a healthy store, so this second opening moves nothing and the path
        // from the first one is cleared.
        ASSERT_TRUE(damaged.Open(path));
        EXPECT_EQ(damaged.GetInt("fresh"), 5);
        EXPECT_EQ(damaged.MovedAsidePath(), "");
    }
}

TEST_F(PreferenceStoreTest, RepeatedDamageKeepsEveryEarlierEvidence) {
    std::vector<std::string> asides;
    for (const char* content : {"first garbage", "second garbage"}) {
        // Lets go of the store from the previous round before its file is overwritten; in the
        // first round nothing is open yet.
        store.Close();
        ASSERT_TRUE(Files::CreateDirectories(Files::DirectoryOf(file)));
        ASSERT_TRUE(Files::WriteAtomically(file, content));
        ASSERT_TRUE(store.Open(file));
        asides.push_back(store.MovedAsidePath());
    }
    // Both rounds can fall within the same second, so a name made from the time alone would not be
    // enough to keep them apart.
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_EQ(ReadBytes(asides[0]), "first garbage");
    EXPECT_EQ(ReadBytes(asides[1]), "second garbage");
}

TEST_F(PreferenceStoreTest, PathThatCannotHoldAStoreFailsClearlyAndTouchesNothing) {
    struct Case {
        const char* name;
        std::string path;
    };
    const std::string blocker = temp.File("blocker");
    ASSERT_TRUE(Files::WriteAtomically(blocker, "a plain file"));
    // The folder is not empty, so removing or replacing it to make room for a store would be
    // noticed at the end.
    ASSERT_TRUE(Files::CreateDirectories(temp.File("folder/inside")));
    const Case cases[] = {
        {"path is a folder", temp.File("folder")},
        {"parent is a file", blocker + "/prefs.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceStore broken;
        // Neither path is damage to be moved aside: the opening has to fail, name the path and
        // leave the store closed.
        Engine::Result<> opened = broken.Open(c.path);
        EXPECT_FALSE(opened);
        EXPECT_NE(opened.error.find(c.path), std::string::npos) << opened.error;
        EXPECT_FALSE(broken.IsOpen());
        EXPECT_EQ(broken.GetInt("sound", 3), 3);
        EXPECT_FALSE(broken.SetInt("sound", 1));  // a closed store refuses it
        EXPECT_FALSE(broken.HasKey("sound"));
    }
    EXPECT_TRUE(Files::IsDirectory(temp.File("folder/inside")));
    EXPECT_EQ(ReadBytes(blocker), "a plain file");
}

TEST_F(PreferenceStoreTest, FileLockedByAnotherProcessIsNotTakenForDamage) {
    ASSERT_TRUE(store.Open(file));
    EXPECT_TRUE(store.SetInt("stage", 12));
    // Closed so that the holder is the only connection and can change the journal mode and take
    // its lock.
    store.Close();
    {
        RawDatabase holder(file);
        // With a write-ahead log, readers can go on beside a writer. Switching to a rollback
        // journal first makes the exclusive lock shut out everybody else.
        ASSERT_EQ(holder.Exec("PRAGMA journal_mode=DELETE; PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                              "INSERT OR REPLACE INTO prefs VALUES ('stage', 13)"),
                  SQLITE_OK);
        Engine::Result<> opened = store.Open(file);
        EXPECT_FALSE(opened);
        EXPECT_NE(opened.error.find(file), std::string::npos) << opened.error;
        EXPECT_EQ(store.MovedAsidePath(), "");
    }
    // The holder's connection closed at the end of the block, which rolled back its open
    // transaction and released the lock.
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.MovedAsidePath(), "");
    EXPECT_EQ(store.GetInt("stage"), 12);  // the holder never committed
}

TEST_F(PreferenceStoreTest, FacadeKeepsWorkingInMemoryWhenTheFileCannotBeOpened) {
    Engine::Runtime runtime;                               // the facade serves the running world's store
    EXPECT_TRUE(Engine::Prefs::SetInt("before-open", 1));  // no file yet: served from memory
    EXPECT_EQ(Engine::Prefs::GetInt("before-open"), 1);

    ASSERT_TRUE(Files::CreateDirectories(temp.File("folder")));
    // A folder can never be opened as a store, so the facade falls back to memory. From here on,
    // unlike before any file was asked for, a set keeps its value but reports failure.
    EXPECT_FALSE(Engine::Prefs::Open(temp.File("folder")));
    EXPECT_EQ(Log::Count(temp.File("folder")), 1);
    Engine::Result<> unsaved = Engine::Prefs::SetString("music", "off");
    EXPECT_FALSE(unsaved) << "kept for the session, but not on disk";
    EXPECT_NE(unsaved.error.find("not saved"), std::string::npos) << unsaved.error;
    EXPECT_EQ(Engine::Prefs::TypeOf("music"), PreferenceType::String);
    EXPECT_EQ(Engine::Prefs::Store().Path(), PreferenceStore::kInMemory);

    ASSERT_TRUE(Engine::Prefs::Open(file));
    // Values from the memory-only session are not carried over into the file that is opened next.
    EXPECT_FALSE(Engine::Prefs::HasKey("music"));
    EXPECT_TRUE(Engine::Prefs::SetInt("music", 0));
    Engine::Prefs::Close();
    ASSERT_TRUE(Engine::Prefs::Open(file));
    // Read after another restart: the type comes from the number saved to the file, not from the
    // earlier text kept in memory.
    EXPECT_EQ(Engine::Prefs::TypeOf("music"), PreferenceType::Int);
}

TEST_F(PreferenceStoreTest, ReadOnlyDataFolderStillReadsStoredValuesAndRefusesChanges) {
    Engine::Runtime runtime;  // the facade serves the running world's store
    ASSERT_TRUE(Engine::Prefs::Open(file));
    ASSERT_TRUE(Engine::Prefs::SetInt("coins", 5));
    ASSERT_TRUE(Engine::Prefs::SetString("name", "Ann"));
    Engine::Prefs::Close();
    // Taken after closing, when the store has finished writing.
    const std::string before = ReadBytes(file);
    {
        ReadOnlyFolder readOnly(Files::DirectoryOf(file));
        // Some accounts, root for one, may write whatever the permissions say, and the checks
        // below would then mean nothing.
        if (readOnly.Writable()) GTEST_SKIP() << "this machine cannot make a folder read-only";
        Log::Clear();
        Engine::Result<> opened = Engine::Prefs::Open(file);
        // Opening reports failure although the old values can be read, because changes will not be
        // saved.
        EXPECT_FALSE(opened);
        EXPECT_NE(opened.error.find(file), std::string::npos) << opened.error;
        EXPECT_EQ(Log::Count("the values stored there are read"), 1);
        EXPECT_EQ(Engine::Prefs::GetInt("coins"), 5);
        EXPECT_EQ(Engine::Prefs::GetString("name"), "Ann");

        Engine::Result<> changed = Engine::Prefs::SetInt("coins", 6);
        EXPECT_FALSE(changed);
        EXPECT_NE(changed.error.find("\"coins\" is kept until exit but not saved"), std::string::npos)
            << changed.error;
        EXPECT_EQ(Engine::Prefs::GetInt("coins"), 6) << "the session goes on with it";
        EXPECT_FALSE(Engine::Prefs::DeleteAll());
        // Closed while the folder is still read-only, so even closing cannot change the file.
        Engine::Prefs::Close();
    }
    EXPECT_TRUE(ReadBytes(file) == before) << "the file was only read";
    ASSERT_TRUE(Engine::Prefs::Open(file));
    // The 6 and the deletion lived only in that session; the file still holds 5.
    EXPECT_EQ(Engine::Prefs::GetInt("coins"), 5);
}

// A full disk, made by a file-size limit: the change fails, says so, and the store goes on.
TEST_F(PreferenceStoreTest, AChangeTheDiskCannotHoldIsReportedNotDropped) {
    ASSERT_TRUE(store.Open(file));
    ASSERT_TRUE(store.SetInt("small", 1));
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Must come before the limit, since by default this signal ends the process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // an over-long write then fails with EFBIG
    rlimit tight = old;
    // Only the soft limit drops; the hard one stays, so the process may raise it again afterwards.
    // The value of 256 KiB cannot fit into a file held to 64 KiB.
    tight.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    Engine::Result<> big = store.SetString("big", std::string(256 * 1024, 'x'));
    // Put back before any check, because the limit covers every file the process writes, and
    // before the handler, so that no write meets the tight limit with the signal active.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(big);
    EXPECT_NE(big.error.find("cannot write \"big\""), std::string::npos) << big.error;
    // The failed write must leave nothing behind, neither now nor after the reopening below, and
    // must not block later changes.
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_TRUE(store.SetInt("after", 2));
    Reopen();
    EXPECT_EQ(store.GetInt("small"), 1);
    EXPECT_EQ(store.GetInt("after"), 2);
    EXPECT_FALSE(store.HasKey("big"));
}

}  // namespace
