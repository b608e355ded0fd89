#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/Files.h"
#include "support/TempDir.h"

namespace Files = Engine::Files;

namespace {
size_t EntriesIn(const std::string& folder) {
    size_t n = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}
}  // namespace

TEST(FilesTest, WriteAtomicallyReplacesTheWholeFileAndLeavesNothingBehind) {
    TempDir dir;
    std::string path = dir.File("record.json");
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
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);
}
