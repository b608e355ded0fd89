/*
 * Tests writing several files as one unit: files are added to a batch with their contents, and
 * Commit then puts them all in place or leaves the folder as it was. Each test works in its own
 * temporary folder and compares both the file names and the contents afterwards, so a leftover
 * temporary file shows up as an extra name.
 */
#include "engine/io/FileBatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "support/TempDir.h"

namespace {

// Sorted because directory_iterator gives entries in no specified order, and the tests compare the
// whole list.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Read(const std::string& path) {
    std::string text;
    // EXPECT is used because the fatal ASSERT macros cannot stand in a function that returns a
    // value. After a failed read the text is still returned.
    EXPECT_TRUE(Engine::Files::ReadText(path, text)) << path;
    return text;
}

TEST(FileBatchTest, CommitWritesNewAndReplacesOldFilesLeavingNoTemporaries) {
    TempDir dir;
    ASSERT_TRUE(Engine::Files::WriteAtomically(dir.File("old"), "before"));
    Engine::FileBatch batch;
    batch.Add(dir.File("old"), "after");
    batch.Add(dir.File("new"), "");
    batch.Add(dir.File("big"), std::string(1 << 20, 'x'));
    ASSERT_TRUE(batch.Commit());

    // A successful Commit empties the batch, so the second call below writes nothing and still
    // succeeds.
    EXPECT_TRUE(batch.Empty());
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"big", "new", "old"}));
    EXPECT_EQ(Read(dir.File("old")), "after");
    EXPECT_EQ(Read(dir.File("new")), "");
    EXPECT_EQ(Read(dir.File("big")).size(), size_t(1 << 20));
    EXPECT_TRUE(batch.Commit());  // an empty batch has nothing to do
}

TEST(FileBatchTest, AFileThatCannotBeWrittenFailsTheBatchAndChangesNothing) {
    TempDir dir;
    ASSERT_TRUE(Engine::Files::WriteAtomically(dir.File("kept"), "before"));
    Engine::FileBatch batch;
    // The good file is added ahead of the bad one, so replacing files one by one during Commit
    // would already have changed it by the time the second failed.
    batch.Add(dir.File("kept"), "after");
    batch.Add(dir.File("missing/folder/file"), "x");
    Engine::Result<> committed = batch.Commit();

    ASSERT_FALSE(committed);
    EXPECT_NE(committed.error.find("missing/folder/file"), std::string::npos) << committed.error;
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(Read(dir.File("kept")), "before");
}

}  // namespace
