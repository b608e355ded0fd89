// The small helpers of the record store: JsonUtil, TableUtil and StorableObject.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "framework/JsonUtil.h"
#include "framework/StorableObject.h"
#include "framework/TableUtil.h"
#include "support/TempDir.h"

using namespace TorviGame;

namespace {

TEST(JsonUtilTest, ArraysAndValuesRoundTripInCompactForm) {
    EXPECT_EQ(JsonUtil::ToJson(std::vector<int32_t>{1, 2}), "[1,2]");
    EXPECT_EQ(JsonUtil::FromJson<std::vector<int32_t>>("[1,2]"), (std::vector<int32_t>{1, 2}));
    // Floats are written in their short form, so 0.1f becomes 0.1 and not the longer decimal of
    // its stored value.
    EXPECT_EQ(JsonUtil::ToJson(std::vector<float>{0.1f, 2.5f}), "[0.1,2.5]");
    EXPECT_EQ(JsonUtil::FromJson<std::vector<float>>("[0.1, 3]"), (std::vector<float>{0.1f, 3.0f}));
    EXPECT_EQ(JsonUtil::ToJson(std::vector<std::string>{"a\"b"}), R"(["a\"b"])");
    EXPECT_EQ(JsonUtil::ToJson(std::string("x")), "\"x\"");
    // 4294967296 is 2^32, which would not survive a detour through a 32-bit integer.
    EXPECT_EQ(JsonUtil::FromJson<int64_t>("4294967296"), 4294967296);
    EXPECT_TRUE(JsonUtil::FromJson<std::vector<int32_t>>("null").empty());
    EXPECT_TRUE(JsonUtil::FromJson<std::vector<int32_t>>("[]").empty());
}

TEST(JsonUtilTest, TextOfAnotherTypeIsRefused) {
    // Each text breaks a different rule: empty, cut short, an object, a fraction, a quoted number,
    // 2147483648 which is one above the int32_t maximum, and a bare number instead of an array.
    const std::vector<std::string> notIntArrays = {
        "", "[1,", "{\"data\":[1]}", "[1.5]", "[\"1\"]", "[2147483648]", "7"};
    for (const std::string& text : notIntArrays)
        EXPECT_THROW(JsonUtil::FromJson<std::vector<int32_t>>(text), JsonError) << text;
    // Nothing is converted between numbers and text, in either direction.
    EXPECT_THROW(JsonUtil::FromJson<float>("\"0.5\""), JsonError);
    EXPECT_THROW(JsonUtil::FromJson<std::string>("5"), JsonError);
}

TEST(TableUtilTest, LenientArraysIgnoreBracketsAndQuotes) {
    EXPECT_EQ(TableUtil::LoadIntArray("[1, 2,3]"), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(TableUtil::LoadInt64Array("\"5000000000\",1"), (std::vector<int64_t>{5000000000, 1}));
    EXPECT_EQ(TableUtil::LoadFloatArray("[0.5,2]"), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(TableUtil::LoadStringArray("[\"a\",\"b c\"]"), (std::vector<std::string>{"a", "b c"}));
    // Empty text gives one empty string, not an empty list. As an empty list is written as "", a
    // string list without elements does not come back as it was.
    EXPECT_EQ(TableUtil::LoadStringArray(""), (std::vector<std::string>{""}));
    // Three components are taken and the surplus fourth is ignored; too few components throw, as
    // the next test shows for LoadVector2.
    EXPECT_EQ(TableUtil::LoadVector3("[1,2,3,4]").z, 3.0f);
    EXPECT_EQ(TableUtil::ToString(std::vector<float>{0.5f, 2.0f}), "0.5,2");
    EXPECT_EQ(TableUtil::ToString(std::vector<int32_t>{}), "");
    EXPECT_EQ(TableUtil::ToString(std::vector<std::string>{"a", "b"}), "a,b");
}

TEST(TableUtilTest, BadPiecesFailLoudly) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Log::Clear();
    // The int32_t loader is the exception: it logs and returns a single 0, dropping even the 1 it
    // could read. The float and int64_t loaders throw instead.
    EXPECT_EQ(TableUtil::LoadIntArray("1,x"), (std::vector<int32_t>{0}));
    EXPECT_EQ(Engine::Log::Count("-----"), 1);
    EXPECT_EQ(TableUtil::LoadIntArray(""), (std::vector<int32_t>{0}));
    EXPECT_THROW(TableUtil::LoadFloatArray("1,,2"), std::invalid_argument);
    EXPECT_THROW(TableUtil::LoadInt64Array("1.5"), std::invalid_argument);
    EXPECT_THROW(TableUtil::LoadVector2("[1]"), std::invalid_argument);
}

// A counter kept as its decimal text.
class StoredCounter : public StorableObject {
public:
    int count = 0;
    Engine::Result<> Save() override { return SaveToPersistent(std::to_string(count)); }
    // Assigns count only once the whole conversion has succeeded, so a failed read leaves the
    // value in memory untouched. Init() depends on that when it replaces a damaged file.
    Engine::Result<> Read() override {
        std::string text;
        if (Engine::Result<> read = ReadFromPersistent(text); !read) return read;
        // std::stoi throws both for text without a number and for one out of range; both become a
        // failed Result here.
        try {
            count = std::stoi(text);
        } catch (const std::exception&) {
            return Engine::Result<>::Fail("not a number");
        }
        return Engine::Result<>::Ok();
    }
};

TEST(StorableObjectTest, InitWritesAMissingOrDamagedFileAndReadsAGoodOne) {
    TempDir temp;
    // The data path is shared by the whole process, so it is kept and put back at the end.
    const std::string oldPath = Engine::App::PersistentDataPath();
    Engine::App::SetPersistentDataPath(temp.Path());
    const std::string file = temp.File("json/StorableObject_counter");

    StoredCounter first;
    first.count = 3;
    ASSERT_TRUE(first.Init("counter"));
    EXPECT_EQ(first.JsonFilePath(), file);
    std::string text;
    ASSERT_TRUE(Engine::Files::ReadText(file, text));
    EXPECT_EQ(text, "3");

    StoredCounter second;
    ASSERT_TRUE(second.Init("counter"));
    EXPECT_EQ(second.count, 3);

    ASSERT_TRUE(Engine::Files::WriteAtomically(file, "three"));
    StoredCounter third;
    // Differs from the default 0, so the file shows that Init() wrote the object's own value over
    // the unreadable "three".
    third.count = 9;
    ASSERT_TRUE(third.Init("counter"));
    ASSERT_TRUE(Engine::Files::ReadText(file, text));
    EXPECT_EQ(text, "9");

    Engine::App::SetPersistentDataPath(oldPath);
}

}  // namespace
