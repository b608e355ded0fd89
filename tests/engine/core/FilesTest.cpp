/*
 * Runs the file helpers against real folders on disk: replacing a file, failing to replace one,
 * syncing a folder after several writes and sweeping up leftover temporaries. Each test works in a
 * TempDir of its own and counts or looks up entries there, so a temporary file left beside its
 * target shows. Failures come back as Result values, and several tests also require the error text
 * to contain the path at fault.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/io/Files.h"
#include "support/TempDir.h"

namespace Files = Engine::Files;

namespace {
// Counts direct entries only, so a subfolder adds one whatever it holds. The iterator leaves out
// "." and "..".
size_t EntriesIn(const std::string& folder) {
    size_t n = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}
}  // namespace

TEST(FilesTest, WriteAtomicallyReplacesTheWholeFileAndLeavesNothingBehind) {
    TempDir dir;
    std::string path = dir.File("record.json");
    // The first text is far longer than the second, so writing over it in place without cutting
    // the file would leave a tail of "a" after "short".
    ASSERT_TRUE(Files::WriteAtomically(path, std::string(10000, 'a')));
    ASSERT_TRUE(Files::WriteAtomically(path, "short"));
    std::string text;
    ASSERT_TRUE(Files::ReadText(path, text));
    EXPECT_EQ(text, "short");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file is left next to it";
}

TEST(FilesTest, AFailedWriteKeepsTheOldContentAndSaysWhere) {
    TempDir dir;
    std::string path = dir.File("record.json");
    ASSERT_TRUE(Files::WriteAtomically(path, "old"));
    // A folder in the way of the rename: the write must fail without touching anything else.
    std::string blocked = dir.File("folder");
    ASSERT_TRUE(Files::CreateDirectories(blocked + "/inside"));
    Engine::Result<> r = Files::WriteAtomically(blocked, "new");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("folder"), std::string::npos) << r.error;
    Engine::Result<> missing = Files::WriteAtomically(dir.File("no/such/dir/file"), "x");
    EXPECT_FALSE(missing);
    std::string text;
    ASSERT_TRUE(Files::ReadText(path, text));
    EXPECT_EQ(text, "old");
    // The two entries are record.json and folder; "inside" lies one level down and is not counted.
    // A temporary left by either failed write would make it three.
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);
}

TEST(FilesTest, ManyFilesWrittenForLaterAreThereAfterOneFolderSync) {
    TempDir dir;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(
            Files::WriteAtomically(dir.File("r" + std::to_string(i)), std::to_string(i), Files::Sync::Later));
    // The writes above were made with Sync::Later, and this one call covers the folder entries of
    // all five.
    ASSERT_TRUE(Files::SyncFolder(dir.Path()));
    for (int i = 0; i < 5; ++i) {
        Engine::Result<std::string> text = Files::ReadText(dir.File("r" + std::to_string(i)));
        ASSERT_TRUE(text) << text.error;
        EXPECT_EQ(*text, std::to_string(i));
    }
    EXPECT_EQ(EntriesIn(dir.Path()), 5u);
    Engine::Result<> missing = Files::SyncFolder(dir.File("absent"));
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("absent"), std::string::npos) << missing.error;
}

TEST(FilesTest, StaleTemporariesOfDeadWritersGoAndEverythingElseStays) {
    TempDir dir;
    ASSERT_TRUE(Files::CreateDirectories(dir.File("json")));
    // A process id beyond the kernel's limit can never be running.
    const std::string dead = std::to_string(1 << 30);
    const std::string alive = std::to_string(getpid());
    struct Case {
        std::string name;
        bool removed;
    };
    // A file goes only if its name is some target name, then ".tmp", a process id, "_" and a
    // number, and that process is not running. "notes.tmp12_" lacks the last number,
    // "notes.tmp_12" lacks the process id and the last case has no target name in front. The json/
    // cases show that subfolders are searched too.
    const Case cases[] = {
        {"prefs.sqlite.tmp" + dead + "_17", true},
        {"json/Profile.json.tmp" + dead + "_4242", true},
        {"json/Profile.json.tmp" + alive + "_9", false},  // a write of this process, still under way
        {"json/Profile.json", false},
        {"notes.tmp", false},
        {"notes.tmp12_", false},
        {"notes.tmp_12", false},
        {".tmp" + dead + "_1", false},
    };
    for (const Case& c : cases) ASSERT_TRUE(Files::WriteAtomically(dir.File(c.name), "x"));
    Engine::Result<int> removed = Files::RemoveStaleTemporaries(dir.Path());
    ASSERT_TRUE(removed) << removed.error;
    EXPECT_EQ(*removed, 2);
    for (const Case& c : cases) EXPECT_EQ(Files::Exists(dir.File(c.name)), !c.removed) << c.name;
    // A folder that does not exist is an error, not a sweep that removed nothing.
    EXPECT_FALSE(Files::RemoveStaleTemporaries(dir.File("absent")));
}
