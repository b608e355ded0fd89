// Bundle addresses from the settings: the packaged hub file when no address is set, versions that
// must be hashes, and slot ids that must be plain before they pick a setting.
#include <gtest/gtest.h>

#include "engine/assets/BundleSettings.h"
#include "engine/core/App.h"
#include "engine/core/Settings.h"

namespace {
using namespace Engine;

// Thirty-two lowercase hex digits, the form a version must have; the tests below refuse the same
// digits in upper case or cut to sixteen.
constexpr const char* kVersion = "9667644cd3070dab393bc542c32e73d2";

class BundleSettingsTest : public ::testing::Test {
protected:
    // The packaged file's address is built on the data path, so a fixed path makes the expected
    // URL a constant.
    void SetUp() override { App::SetDataPath("/opt/torvi/data"); }
    // Settings outlive a test, so an empty document is loaded to keep these addresses from
    // reaching the next one.
    void TearDown() override { ASSERT_TRUE(Settings::LoadText("{}")); }
};

TEST_F(BundleSettingsTest, TheHubIsThePackagedFileUnlessAnAddressIsSet) {
    // The URL key is present but empty, which must count as not set and fall back to the file.
    ASSERT_TRUE(Settings::LoadText(
        std::string(R"({"content":{"hubBundleUrl":"","hubBundleFile":"bundles/gamescene",)") +
        R"("hubBundleHash":")" + kVersion + R"("}})"));
    auto packaged = HubBundleAddress();
    ASSERT_TRUE(packaged) << packaged.error;
    EXPECT_EQ(packaged->url, "file:///opt/torvi/data/bundles/gamescene");
    EXPECT_EQ(packaged->version, kVersion);

    // Merging replaces this one key and keeps the hash loaded above, which the address still
    // needs.
    ASSERT_TRUE(Settings::MergeText(R"({"content":{"hubBundleUrl":"https://cdn.example/hub"}})"));
    EXPECT_EQ(HubBundleAddress()->url, "https://cdn.example/hub");

    // The URL stays valid through the loop, so the hash alone can cause each refusal.
    for (const char* bad :
         {"", "96E21C8627C93369971195A05C61829F", "9667644cd3070dab", "../../../../etc/passwd"}) {
        ASSERT_TRUE(Settings::MergeText(std::string(R"({"content":{"hubBundleHash":")") + bad + R"("}})"));
        EXPECT_FALSE(HubBundleAddress()) << bad;
    }
}

TEST_F(BundleSettingsTest, SlotIdsArePlainAndEachHasItsOwnAddress) {
    ASSERT_TRUE(Settings::LoadText(
        std::string(R"({"content":{"slots":{"fruit":{"url":"https://cdn.example/fruit",)") + R"("hash":")" +
        kVersion + R"("}}}})"));
    auto fruit = SlotBundleAddress("fruit");
    ASSERT_TRUE(fruit) << fruit.error;
    EXPECT_EQ(fruit->url, "https://cdn.example/fruit");
    EXPECT_FALSE(SlotBundleAddress("cherry")) << "no setting for it";
    // Settings are addressed by dotted paths, so an id such as "fruit.url" could reach inside
    // another slot's setting.
    for (const std::string& bad :
         std::vector<std::string>{"", "fruit.url", "../fruit", "a b", std::string(65, 'a')})
        EXPECT_FALSE(SlotBundleAddress(bad)) << bad;
}

}  // namespace
