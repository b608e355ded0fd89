// Checks of content bundles before anything of them is used: entry paths, manifests and whole
// archives, including archives no honest packer would write.
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/BundleFixture.h"
#include "engine/assets/ContentBundle.h"
#include "engine/io/Files.h"
#include "support/TempDir.h"

namespace {
using namespace BundleFixture;
using Engine::BundleLimits;
using Engine::ContentBundle;

// The map sorts by byte value, so "View/Panel.json" comes before "scenes/Hub.json"; the tests that
// use the first entry rely on this.
const std::map<std::string, std::string> kFiles = {
    {"scenes/Hub.json", R"({"roots":[]})"},
    {"View/Panel.json", R"({"name":"Panel"})"},
};

TEST(BundleEntryPathTest, RefusesPathsThatCouldLeaveTheFolder) {
    // Dots inside a name are allowed; only a whole "." or ".." segment is refused below.
    for (const char* good : {"a", "scenes/Hub.json", "sprites/hub/coin.png", "a.b/c-d_e"})
        EXPECT_TRUE(Engine::CheckEntryPath(good)) << good;
    // Besides climbing and absolute paths, this covers empty segments, a backslash, a drive-like
    // colon and control characters.
    for (const char* bad : {"", "/etc/passwd", "..", "../a", "a/../b", "a/..", "./a", "a/./b", "a//b", "a/",
                            "a\\b", "C:x", "a\x01z", "a\x7fz"})
        EXPECT_FALSE(Engine::CheckEntryPath(bad)) << bad;
    EXPECT_FALSE(Engine::CheckEntryPath(std::string(256, 'a')));
}

TEST(BundleManifestTest, ReadsBackWhatItWrites) {
    Engine::BundleManifest manifest = ManifestOf("gamescene", kFiles);
    // Set after the version was computed, yet the manifest must still parse, so the version does
    // not cover collections.
    manifest.collections = {"hub"};
    auto read = Engine::ParseBundleManifest(Engine::BundleManifestText(manifest));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read->name, "gamescene");
    EXPECT_EQ(read->version, manifest.version);
    ASSERT_EQ(read->entries.size(), 2u);
    EXPECT_EQ(read->entries[0].path, "View/Panel.json");
    EXPECT_EQ(read->scenes, std::vector<std::string>{"Hub"});
    EXPECT_EQ(read->collections, std::vector<std::string>{"hub"});
}

TEST(BundleManifestTest, TheVersionNamesTheContent) {
    auto changed = kFiles;
    // The last letter becomes the digit one, so the length stays the same and only the bytes can
    // change the version.
    changed["View/Panel.json"] = R"({"name":"Pane1"})";
    EXPECT_NE(ManifestOf("b", kFiles).version, ManifestOf("b", changed).version);
    // The same bytes under another path must also give a new version, so the version covers paths
    // as well as content.
    auto renamed = kFiles;
    renamed["View/Other.json"] = renamed["View/Panel.json"];
    renamed.erase("View/Panel.json");
    EXPECT_NE(ManifestOf("b", kFiles).version, ManifestOf("b", renamed).version);
    EXPECT_TRUE(Engine::IsBundleVersion(ManifestOf("b", kFiles).version));
}

TEST(BundleManifestTest, RefusesMalformedManifests) {
    // One way to spoil a correct manifest, and a part of the error that must result.
    struct Case {
        const char* what;
        std::function<void(Engine::BundleManifest&)> spoil;
        const char* error;
    };
    // The version is not recomputed after spoiling, so changed entries no longer match it either.
    // The expected texts therefore also fix the order of checks: a "../x" path must be reported as
    // ".." and not as a version mismatch.
    const Case cases[] = {
        {"version of other entries", [](auto& m) { m.version = std::string(32, 'a'); },
         "does not match its entries"},
        {"version not hex", [](auto& m) { m.version = "9667644CD3070DAB393BC542C32E73D2"; }, "32 hex digits"},
        {"name not plain", [](auto& m) { m.name = "../up"; }, "plain \"name\""},
        {"entry listed twice", [](auto& m) { m.entries.push_back(m.entries[0]); }, "listed twice"},
        {"unsafe entry path", [](auto& m) { m.entries[0].path = "../x"; }, "\"..\""},
        {"scene without entry", [](auto& m) { m.scenes.push_back("Missing"); }, "has no entry"},
        {"bad hash", [](auto& m) { m.entries[0].sha256 = "xyz"; }, "SHA-256"},
    };
    for (const Case& c : cases) {
        // Built anew for each case so that one fault does not carry over to the next.
        Engine::BundleManifest manifest = ManifestOf("gamescene", kFiles);
        c.spoil(manifest);
        auto read = Engine::ParseBundleManifest(Engine::BundleManifestText(manifest));
        ASSERT_FALSE(read) << c.what;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
    }
    // Valid JSON that is not an object, then JSON that breaks off, must both come back as
    // failures.
    EXPECT_FALSE(Engine::ParseBundleManifest("[1,2]"));
    EXPECT_FALSE(Engine::ParseBundleManifest("{\"name\":"));
}

TEST(ContentBundleTest, OpensACorrectBundleWithEveryFile) {
    // The caller states the version it expects, and the archive's manifest has to carry the same
    // one.
    std::string version = ManifestOf("gamescene", kFiles).version;
    auto bundle = ContentBundle::FromBytes(Bundle("gamescene", kFiles), version);
    ASSERT_TRUE(bundle) << bundle.error;
    EXPECT_EQ(bundle->Name(), "gamescene");
    EXPECT_EQ(bundle->Files(), kFiles);

    TempDir temp;
    // Entry paths are kept below the given folder, so "scenes/Hub.json" ends up in "open/scenes".
    ASSERT_TRUE(bundle->Unpack(temp.File("open")));
    EXPECT_EQ(*Engine::Files::ReadText(temp.File("open/scenes/Hub.json")), kFiles.at("scenes/Hub.json"));
}

// Every one of these is refused whole, with a reason that names the fault.
TEST(ContentBundleTest, RefusesUnsafeOrDamagedBundles) {
    const Engine::BundleManifest manifest = ManifestOf("gamescene", kFiles);
    const std::vector<ZipItem> good = ItemsOf(manifest, kFiles);
    // Adds an item the manifest does not list. An unsafe path or a duplicate must still be
    // reported as such, before the complaint that the item is unlisted.
    auto with = [&](ZipItem extra) {
        auto items = good;
        items.push_back(std::move(extra));
        return Zip(items);
    };
    // The manifest is computed with the link in it, so its path, hash and version all agree and
    // only the file mode gives it away. The item's bytes, "/etc/passwd", would be the link's
    // target.
    auto linked = [&] {  // a link listed in the manifest like any file
        auto files = kFiles;
        files["View/link"] = "/etc/passwd";
        auto items = ItemsOf(ManifestOf("gamescene", files), files);
        // Octal 0120000 is the Unix file type of a symbolic link and 0777 its permissions.
        for (auto& item : items)
            if (item.name == "View/link") item.unixMode = 0120777;
        return std::make_pair(Zip(items), ManifestOf("gamescene", files).version);
    }();
    auto tampered = good;
    // One flipped bit keeps the length, so the size still agrees with the manifest and only the
    // content hash can tell.
    tampered.back().bytes[2] ^= 1;
    auto withoutManifest = good;
    // The manifest is the first item, so this removes it and leaves the content files.
    withoutManifest.erase(withoutManifest.begin());
    auto missingFile = good;
    // The last item is a content file, which the manifest goes on listing.
    missingFile.pop_back();

    // One archive with the version asked for, the expected part of the error and, if needed, its
    // own limits.
    struct Case {
        const char* what;
        std::string bytes;
        std::string version;
        const char* error;
        BundleLimits limits = {};
    };
    BundleLimits tiny;
    // The two files hold 12 and 16 bytes, so a correct archive breaks this limit.
    tiny.maxEntryBytes = 8;
    // Each archive is paired with the version its manifest really has, except where the version
    // itself is under test, so that a mismatch cannot hide the intended fault. A zip keeps its
    // directory at the end, so the first 60 bytes alone are no longer recognised as one.
    const std::vector<Case> cases = {
        {"dot-dot entry", with({"../evil.json", "{}"}), manifest.version, "\"..\""},
        {"nested dot-dot", with({"View/../../evil", "{}"}), manifest.version, "\"..\""},
        {"absolute entry", with({"/tmp/evil.json", "{}"}), manifest.version, "absolute"},
        {"symlink", linked.first, linked.second, "link"},
        {"duplicate entry", with({"View/Panel.json", R"({"name":"Other"})"}), manifest.version, "twice"},
        {"oversized entry", Zip(good), manifest.version, "larger than the limit", tiny},
        {"hash mismatch", Zip(tampered), manifest.version, "does not match its hash"},
        {"version mismatch", Zip(good), std::string(32, '0'), "not the expected"},
        {"unlisted entry", with({"View/Extra.json", "{}"}), manifest.version, "does not list"},
        {"listed entry missing", Zip(missingFile), manifest.version, "missing"},
        {"no manifest", Zip(withoutManifest), manifest.version, "no manifest"},
        {"not a zip", "<html>not found</html>", manifest.version, "not a zip"},
        {"cut short", Zip(good).substr(0, 60), manifest.version, "not a zip"},
        {"bad expected version", Zip(good), "../../etc", "32 hex digits"},
    };
    for (const Case& c : cases) {
        auto bundle = ContentBundle::FromBytes(c.bytes, c.version, c.limits);
        ASSERT_FALSE(bundle) << c.what;
        // Comparing the reason proves that the intended check refused the bundle and not some
        // other one.
        EXPECT_NE(bundle.error.find(c.error), std::string::npos) << c.what << ": " << bundle.error;
    }
}

}  // namespace
