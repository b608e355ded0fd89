/*
 * Feeds request lines to a Driver that has the engine commands, then checks both the reply and the
 * state behind it. The lines are written out as raw text, since several of them are malformed or
 * hold bytes that a JSON writer would not produce. Clock and Prefs are reached through static
 * calls, so the tests can read them directly to see whether a refused request left a trace.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "engine/core/Clock.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "support/EngineFixture.h"

namespace {
using Json = nlohmann::ordered_json;

class DriverEngineTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base goes first because the driver is built on its runtime.
        EngineFixture::SetUp();
        driver = std::make_unique<Driver>(*runtime);
        AddEngineCommands(*driver);
    }
    void TearDown() override {
        // The preference store is not tied to one test object, so it is closed here to keep this
        // test's store from reaching the next one.
        Engine::Prefs::Close();
        EngineFixture::TearDown();
    }
    // A reply that is not valid JSON makes parse throw, which fails the test by itself.
    Json Send(const std::string& line) { return Json::parse(driver->Handle(line)); }
    std::unique_ptr<Driver> driver;
};
}  // namespace

// Requests a bot or a fuzzer may send: each gets a refusal in our words, and changes nothing.
TEST_F(DriverEngineTest, RequestsOutOfRangeOrAmbiguousAreRefusedClearly) {
    // The line is a std::string because two rows hold a NUL byte, at which a C string would end.
    struct Case {
        std::string line, error;
    };
    // The numbers sit just past a limit or at it: 18446744073709551615 is 2^64 - 1,
    // 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds, and 2147483648 is
    // 2^31, one more than a signed 32-bit integer holds.
    const Case cases[] = {
        {R"({"op":"step","frames":18446744073709551615})", "\"frames\" is too large (18446744073709551615)"},
        {R"({"op":"log","since":9223372036854775808})", "\"since\" is too large"},
        {R"({"op":"clock.shift","seconds":9223372036854775807})", "the total shift must stay within"},
        {R"({"op":"clock.shift","seconds":-9223372036854775808})", "the total shift must stay within"},
        {R"({"op":"prefs.set","key":"k","int":1,"string":"one"})",
         "prefs.set takes \"int\" or \"string\", not both"},
        {R"({"op":"prefs.set","key":"k","int":2147483648})", "\"int\" does not fit in 32 bits"},
        {R"({"op":"prefs.set","key":"k","int":1.5})", "\"int\" must be a whole number"},
        {R"({"op":"log","level":3})", "\"level\" must be a string"},
        {std::string(R"({"op":"scene"})") + '\0' + "junk", "the line holds a NUL byte"},
        {std::string(R"({"op":"sce)") + '\0' + R"(ne"})", "the line holds a NUL byte"},
        {R"({"op":"scene","x":1e400})", "not a JSON object: number overflow"},
        {"{\"op\":\"scene\",\"x\":\"\xff\"}", "not a JSON object: "},
        {R"({"op":7})", "missing \"op\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Json reply = Send(c.line);
        EXPECT_EQ(reply["ok"], false);
        std::string error = reply["error"].get<std::string>();
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The JSON library starts its exception texts with "[json.exception", so finding that here
        // would mean its raw message had leaked into the reply.
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
    EXPECT_EQ(Engine::Clock::ShiftSeconds(), 0) << "no refused shift moved the clock";
    EXPECT_FALSE(Engine::Prefs::HasKey("k"));

    // The same commands with acceptable values must still work after all the refusals. The key "k"
    // was absent until now, so the value read back comes from this set.
    EXPECT_EQ(Send(R"({"op":"clock.shift","seconds":-86400})")["shift"], -86400);
    EXPECT_EQ(Send(R"({"op":"prefs.set","key":"k","string":"one"})")["ok"], true);
    EXPECT_EQ(Send(R"({"op":"prefs.get","key":"k"})")["value"], "one");
}

TEST_F(DriverEngineTest, AChangeThePreferenceStoreCouldNotSaveIsAFailedReply) {
    Engine::Prefs::Close();  // a closed store behind the facade: Prefs serves memory, counted as stored
    EXPECT_EQ(Send(R"({"op":"prefs.set","key":"a","int":1})")["ok"], true);
    ASSERT_TRUE(Engine::Files::CreateDirectories(temp.File("folder")));
    ASSERT_FALSE(Engine::Prefs::Open(temp.File("folder")));  // a folder is no store: changes stay in memory
    // The value differs from the 1 set before, so reading 2 at the end proves that the change took
    // effect in memory although the reply reported a failure.
    Json reply = Send(R"({"op":"prefs.set","key":"a","int":2})");
    EXPECT_EQ(reply["ok"], false);
    EXPECT_NE(reply["error"].get<std::string>().find("not saved"), std::string::npos) << reply.dump();
    EXPECT_EQ(Send(R"({"op":"prefs.get","key":"a"})")["value"], 2) << "the session still sees it";
}
