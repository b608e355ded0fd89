/*
 * Checks how command-line flags, a JSON file and one environment variable combine into a server
 * configuration. The tests write small files into a temporary folder, pass LoadServerConfig an
 * argument list and look either at the fields of the result or at its error text. The signing-key
 * variable belongs to the whole process, so the fixture clears it around every test.
 */
#include "app/ServerConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/TempDir.h"

namespace Corvane {
namespace {

class ServerConfigTest : public ::testing::Test {
protected:
    // A key exported in the developer's shell, or set by an earlier test, would override the key
    // files used here, so the variable is cleared both before and after.
    void SetUp() override { unsetenv("CORVANE_SIGNING_KEY"); }
    void TearDown() override { unsetenv("CORVANE_SIGNING_KEY"); }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = temp.File(name);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is handed to the loader.
        std::ofstream(path) << text;
        return path;
    }
    TempDir temp;
};

TEST_F(ServerConfigTest, FlagsWinOverTheFileWhereverTheyStand) {
    std::string file = Write("c.json", R"({"listen":"127.0.0.1:9000","db":"sqlite:a.db","http":{"threads":8},
        "payouts":{"dollars":[50,100]},"lotto":{"rewardCount":500},"tokenIdleDays":0.5,"newDeviceHoldDays":0})");
    // The file is named after --db and also sets a db, yet the flag's b.db has to win: precedence
    // does not follow argument order.
    auto config = LoadServerConfig({"--db", "sqlite:b.db", "--config", file});
    ASSERT_TRUE(config) << config.error;
    EXPECT_EQ(config->listen.port, 9000);
    EXPECT_EQ(config->db, "sqlite:b.db");
    EXPECT_EQ(config->http.threads, 8u);
    EXPECT_EQ(config->service.dollarPayouts, (std::vector<double>{50, 100}));
    EXPECT_EQ(config->service.lottoRewardCount, 500);
    // Days become seconds: 0.5 * 86400 = 43200. A fraction of a day is therefore legal here, while
    // counts such as dbConnections refuse 2.5.
    EXPECT_EQ(config->service.tokenIdleSeconds, 43200);
    // Zero is a legal value and must survive loading, not be taken for "not set".
    EXPECT_EQ(config->service.newDeviceHoldSeconds, 0);
    EXPECT_TRUE(config->signingKeyIsDefault);
    EXPECT_EQ(config->service.signingKey.size(), 17u);  // the game's shipped key
}

TEST_F(ServerConfigTest, TheSigningKeyComesFromTheEnvironmentOrAFileNeverFromArgv) {
    std::string keyFile = Write("key", "from-a-file\n");
    auto fromFile = LoadServerConfig({"--signing-key-file", keyFile});
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->service.signingKey, "from-a-file");
    // The line break is stripped from a key file, so a file holding nothing else leaves an empty
    // key, and that is refused.
    EXPECT_FALSE(LoadServerConfig({"--signing-key-file", Write("empty", "\n")}));
    setenv("CORVANE_SIGNING_KEY", "from-the-environment", 1);
    auto fromEnvironment = LoadServerConfig({"--signing-key-file", keyFile});
    ASSERT_TRUE(fromEnvironment);
    EXPECT_EQ(fromEnvironment->service.signingKey, "from-the-environment");
    EXPECT_FALSE(LoadServerConfig({"--signing-key", "secret"}));
}

TEST_F(ServerConfigTest, RefusesWhatItCannotServeNamingTheCulprit) {
    // Each refusal names what the operator has to mend, as the file or the command line spells it.
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
        {{"--config", Write("a.json", R"({"port":1})")}, "unknown key port"},
        {{"--config", Write("b.json", R"({"lotto":{"prize":1}})")}, "unknown key lotto.prize"},
        {{"--config", Write("c.json", R"({"http":{"threads":"many"}})")}, "http.threads has the wrong type"},
        {{"--config", Write("e.json", R"({"console":{"sessionMinutes":"x"}})")},
         "console.sessionMinutes has the wrong type"},
        {{"--config", Write("f.json", R"({"payouts":[100]})")}, "payouts must be an object"},
        {{"--config", Write("g.json", "[]")}, "the file must be an object"},
        {{"--config", Write("h.json", R"({"tokenIdleDays":-3})")}, "tokenIdleDays must be from 0"},
        {{"--config", Write("i.json", R"({"newDeviceHoldDays":-1})")}, "newDeviceHoldDays must be from 0"},
        {{"--config", Write("j.json", R"({"http":{"threads":-2}})")}, "http.threads must be a whole number"},
        {{"--config", Write("k.json", R"({"http":{"maxBodyBytes":-1}})")},
         "http.maxBodyBytes must be a whole"},
        {{"--config", Write("l.json", R"({"dbConnections":2.5})")}, "dbConnections must be a whole number"},
        {{"--config", Write("m.json", R"({"http":{"readTimeoutSeconds":3000000000}})")},
         "http.readTimeoutSeconds must be a whole number"},
        {{"--config", Write("d.json", "{")}, "is not JSON"},
        {{"--config", temp.File("missing.json")}, "cannot read"},
        {{"--listen", "127.0.0.1"}, "127.0.0.1"},
        {{"--listen", "127.0.0.1:99999"}, "127.0.0.1:99999"},
        {{"--log-level", "loud"}, "log level"},
        {{"--log-format", "xml"}, "log format"},
        {{"--tls-cert", "c.pem"}, "--tls-key"},
        {{"--test-mode", "--admin-listen", "10.0.0.1:8788"}, "--test-mode"},
        {{"--db"}, "--db"},
        {{"--signing-key-file", temp.File("no-key")}, "signing key file"},
    };
    // The second half of each pair is a fragment that must occur somewhere in the error, so
    // messages may be reworded around it.
    for (const auto& [args, culprit] : refused) {
        auto config = LoadServerConfig(args);
        ASSERT_FALSE(config) << testing::PrintToString(args);
        EXPECT_NE(config.error.find(culprit), std::string::npos) << config.error;
    }
    EXPECT_TRUE(LoadServerConfig({"--test-mode", "--listen", "[::1]:8787", "--admin-listen", "localhost:0"}));
}

}  // namespace
}  // namespace Corvane
