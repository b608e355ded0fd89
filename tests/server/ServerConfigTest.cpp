#include "app/ServerConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/TempDir.h"

namespace Corvane {
namespace {

class ServerConfigTest : public ::testing::Test {
protected:
    void SetUp() override { unsetenv("CORVANE_SIGNING_KEY"); }
    void TearDown() override { unsetenv("CORVANE_SIGNING_KEY"); }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = temp.File(name);
        std::ofstream(path) << text;
        return path;
    }
    TempDir temp;
};

TEST_F(ServerConfigTest, FlagsWinOverTheFileWhereverTheyStand) {
    std::string file = Write("c.json", R"({"listen":"127.0.0.1:9000","db":"sqlite:a.db","http":{"threads":8},
        "payouts":{"dollars":[50,100]},"lotto":{"rewardCount":500}})");
    auto config = LoadServerConfig({"--db", "sqlite:b.db", "--config", file});
    ASSERT_TRUE(config) << config.error;
    EXPECT_EQ(config->listen.port, 9000);
    EXPECT_EQ(config->db, "sqlite:b.db");
    EXPECT_EQ(config->http.threads, 8u);
    EXPECT_EQ(config->service.dollarPayouts, (std::vector<double>{50, 100}));
    EXPECT_EQ(config->service.lottoRewardCount, 500);
    EXPECT_TRUE(config->signingKeyIsDefault);
    EXPECT_EQ(config->service.signingKey.size(), 17u);  // the game's shipped key
}

TEST_F(ServerConfigTest, TheSigningKeyComesFromTheEnvironmentOrAFileNeverFromArgv) {
    std::string keyFile = Write("key", "from-a-file\n");
    auto fromFile = LoadServerConfig({"--signing-key-file", keyFile});
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->service.signingKey, "from-a-file");
    EXPECT_FALSE(LoadServerConfig({"--signing-key-file", Write("empty", "\n")}));
    setenv("CORVANE_SIGNING_KEY", "from-the-environment", 1);
    auto fromEnvironment = LoadServerConfig({"--signing-key-file", keyFile});
    ASSERT_TRUE(fromEnvironment);
    EXPECT_EQ(fromEnvironment->service.signingKey, "from-the-environment");
    EXPECT_FALSE(LoadServerConfig({"--signing-key", "secret"}));
}

TEST_F(ServerConfigTest, RefusesWhatItCannotServe) {
    const std::vector<std::vector<std::string>> refused = {
        {"--config", Write("a.json", R"({"port":1})")},
        {"--config", Write("b.json", R"({"lotto":{"prize":1}})")},
        {"--config", Write("c.json", R"({"http":{"threads":"many"}})")},
        {"--config", Write("d.json", "{")},
        {"--config", temp.File("missing.json")},
        {"--listen", "127.0.0.1"},
        {"--listen", "127.0.0.1:99999"},
        {"--log-level", "loud"},
        {"--log-format", "xml"},
        {"--tls-cert", "c.pem"},
        {"--test-mode", "--admin-listen", "10.0.0.1:8788"},
        {"--db"},
    };
    for (const auto& args : refused) EXPECT_FALSE(LoadServerConfig(args)) << testing::PrintToString(args);
    EXPECT_TRUE(LoadServerConfig({"--test-mode", "--listen", "[::1]:8787", "--admin-listen", "localhost:0"}));
}

}  // namespace
}  // namespace Corvane
