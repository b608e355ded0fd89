#pragma once
// BundleManifest: the table of contents of a content bundle, stored in the bundle as "manifest.json":
//   { "name": "gamescene", "version": "<32 hex digits>",
//     "entries": [ { "path": "scenes/GameScene.json", "size": 812, "sha256": "<64 hex digits>" }, ... ],
//     "scenes": ["GameScene"], "collections": ["hub"] }
// Entry paths mirror the data folder ("scenes/<name>.json", "View/...", "sprites/<collection>.json"),
// so a bundle's files shadow the data folder's while it is open. The version is a 128-bit hash over
// every entry's path and content (BundleVersionOf), so it names exactly one set of bytes and serves
// as the key of the bundle cache.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Result.h"

namespace Engine {

inline constexpr const char* kBundleManifestEntry = "manifest.json";

struct BundleEntry {
    std::string path;
    int64_t size = 0;
    std::string sha256;  // 64 lower-case hex digits
};

struct BundleManifest {
    std::string name;
    std::string version;               // 32 lower-case hex digits
    std::vector<BundleEntry> entries;  // sorted by path, without the manifest itself
    std::vector<std::string> scenes;
    std::vector<std::string> collections;
};

// What a bundle may hold; anything larger is refused whole.
struct BundleLimits {
    int64_t maxEntryBytes = 64ll << 20;
    int64_t maxTotalBytes = 256ll << 20;
    int64_t maxManifestBytes = 1ll << 20;
    size_t maxEntries = 4096;
};

// Whether a text is a bundle version: exactly 32 lower-case hex digits. Only such a text ever becomes
// part of a cache path.
bool IsBundleVersion(std::string_view text);
// Whether a text names a bundle, scene or collection: 1 to 64 of [A-Za-z0-9_-].
bool IsPlainName(std::string_view text);
// Refuses entry paths that could leave the folder they are unpacked into or be read two ways: empty,
// absolute ("/x", "C:x"), with "." or ".." or empty parts, backslashes, control bytes, or over 255 bytes.
Result<> CheckEntryPath(std::string_view path);
// The version of a set of entries (sorted by path): the first 16 bytes of SHA-256 over each entry's
// path and content hash.
std::string BundleVersionOf(const std::vector<BundleEntry>& entries);

// Reads and checks a manifest: its shape, every path, no duplicates, sizes within `limits`, scenes
// that are entries, and a version that matches its entries.
Result<BundleManifest> ParseBundleManifest(std::string_view text, const BundleLimits& limits = {});
// The manifest's text, indented, with a newline at the end (the same manifest gives the same bytes).
std::string BundleManifestText(const BundleManifest& manifest);

// The entry path of a scene of a bundle.
std::string BundleScenePath(std::string_view scene);

}  // namespace Engine
