/*
 * Reads, checks and writes the list of a bundle's files, and derives the version that ties that
 * list to its contents. Parsing goes from the text's size and JSON shape to the name and version,
 * then each entry through ReadEntry, and last the checks that need the whole list. The first
 * failed check ends it with a message, so a caller gets a fully checked manifest or none. No file
 * is touched and no state is kept between calls; the content hashes are taken as given here and
 * compared with real bytes in ContentBundle::FromBytes.
 */
#include "engine/assets/BundleManifest.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/crypto/Crypto.h"
#include "engine/io/JsonText.h"

namespace Engine {

namespace {
constexpr size_t kMaxEntryPathBytes = 255;
constexpr size_t kMaxNameBytes = 64;

// Upper-case digits are refused so that a hash or version has one spelling and can be compared as
// text.
bool IsLowerHex(std::string_view text, size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A missing list is read as an empty one, while a single bad name refuses the whole manifest.
// Order and repeats are kept as written.
Result<std::vector<std::string>> ReadNames(const nlohmann::ordered_json& doc, const char* key) {
    std::vector<std::string> names;
    auto it = doc.find(key);
    if (it == doc.end()) return names;
    if (!it->is_array()) return Fail(std::string("manifest \"") + key + "\" is not a list");
    for (const auto& name : *it) {
        if (!name.is_string() || !IsPlainName(name.get<std::string>()))
            return Fail(std::string("manifest \"") + key + "\" holds a name that is not plain");
        names.push_back(name.get<std::string>());
    }
    return names;
}

Result<BundleEntry> ReadEntry(const nlohmann::ordered_json& item, const BundleLimits& limits) {
    if (!item.is_object()) return Fail("a manifest entry is not an object");
    auto path = item.find("path");
    auto size = item.find("size");
    auto hash = item.find("sha256");
    if (path == item.end() || !path->is_string()) return Fail("a manifest entry has no \"path\"");
    BundleEntry entry{path->get<std::string>(), 0, ""};
    TRY(CheckEntryPath(entry.path));
    if (entry.path == kBundleManifestEntry) return Fail("the manifest lists itself");
    // A whole number is required: 812 passes, 812.0 and "812" do not. A number just above the
    // int64_t range turns negative in the conversion and is refused by the same test.
    if (size == item.end() || !size->is_number_integer() || size->get<int64_t>() < 0)
        return Fail("entry \"" + entry.path + "\" has no size");
    entry.size = size->get<int64_t>();
    if (entry.size > limits.maxEntryBytes)
        return Fail("entry \"" + entry.path + "\" is larger than " + std::to_string(limits.maxEntryBytes) +
                    " bytes");
    if (hash == item.end() || !hash->is_string() || !IsLowerHex(hash->get<std::string>(), 64))
        return Fail("entry \"" + entry.path + "\" has no SHA-256");
    entry.sha256 = hash->get<std::string>();
    return entry;
}
}  // namespace

bool IsBundleVersion(std::string_view text) {
    return IsLowerHex(text, 32);
}

bool IsPlainName(std::string_view text) {
    return !text.empty() && text.size() <= kMaxNameBytes && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
               c == '-';
    });
}

Result<> CheckEntryPath(std::string_view path) {
    std::string shown(path.substr(0, 80));
    if (path.empty()) return Fail("an entry has an empty path");
    if (path.size() > kMaxEntryPathBytes) return Fail("entry \"" + shown + "...\" has a path over 255 bytes");
    if (path.front() == '/') return Fail("entry \"" + shown + "\" has an absolute path");
    // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as negative where char
    // is signed and so as control bytes.
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\' || c == ':')
            return Fail("entry \"" + shown + "\" has a path with a control byte, backslash or colon");
    size_t start = 0;
    // The <= gives the end of the path one more round: for "a/" the slash at 1 moves start to 2,
    // the part there is empty, and the path is refused.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part.empty() || part == "." || part == "..")
            return Fail("entry \"" + shown + "\" has an empty, \".\" or \"..\" part");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return Ok();
}

std::string BundleVersionOf(const std::vector<BundleEntry>& entries) {
    std::string summary;
    // A path that passed CheckEntryPath holds neither a zero byte nor a newline, so these
    // separators keep two different lists from running together into the same text. The order of
    // the entries changes the result.
    for (const BundleEntry& entry : entries) summary += entry.path + '\0' + entry.sha256 + '\n';
    return Crypto::Sha256Hex(summary).substr(0, 32);
}

Result<BundleManifest> ParseBundleManifest(std::string_view text, const BundleLimits& limits) {
    if (static_cast<int64_t>(text.size()) > limits.maxManifestBytes) return Fail("the manifest is too large");
    Result<nlohmann::ordered_json> parsed = ParseJson(text);
    if (!parsed) return Fail("the manifest is not JSON: " + parsed.error);
    const nlohmann::ordered_json& doc = *parsed;
    if (!doc.is_object()) return Fail("the manifest is not a JSON object");
    BundleManifest manifest;
    auto name = doc.find("name");
    if (name == doc.end() || !name->is_string() || !IsPlainName(name->get<std::string>()))
        return Fail("the manifest has no plain \"name\"");
    manifest.name = name->get<std::string>();
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_string() || !IsBundleVersion(version->get<std::string>()))
        return Fail("the manifest has no \"version\" of 32 hex digits");
    manifest.version = version->get<std::string>();
    auto entries = doc.find("entries");
    if (entries == doc.end() || !entries->is_array()) return Fail("the manifest has no \"entries\" list");
    if (entries->size() > limits.maxEntries) return Fail("the manifest lists too many entries");
    std::set<std::string> seen;
    int64_t total = 0;
    for (const auto& item : *entries) {
        BundleEntry entry = TRY(ReadEntry(item, limits));
        if (!seen.insert(entry.path).second) return Fail("entry \"" + entry.path + "\" is listed twice");
        // Checking after each addition stops the sum at most one entry above the limit, far from
        // overflow with the default limits.
        total += entry.size;
        if (total > limits.maxTotalBytes) return Fail("the bundle's entries add up to more than the limit");
        manifest.entries.push_back(std::move(entry));
    }
    // BundleVersionOf depends on the order, so the sort has to come before the version check; the
    // text itself may list its entries in any order.
    std::sort(manifest.entries.begin(), manifest.entries.end(),
              [](const BundleEntry& a, const BundleEntry& b) { return a.path < b.path; });
    manifest.scenes = TRY(ReadNames(doc, "scenes"));
    manifest.collections = TRY(ReadNames(doc, "collections"));
    for (const std::string& scene : manifest.scenes)
        if (!seen.count(BundleScenePath(scene))) return Fail("scene \"" + scene + "\" has no entry");
    if (BundleVersionOf(manifest.entries) != manifest.version)
        return Fail("the manifest's version does not match its entries");
    return manifest;
}

// Writes the version as it stands, without computing it. A caller that changes entries must sort
// them and set the version from BundleVersionOf first, or ParseBundleManifest refuses the text.
std::string BundleManifestText(const BundleManifest& manifest) {
    nlohmann::ordered_json doc;
    doc["name"] = manifest.name;
    doc["version"] = manifest.version;
    // ordered_json keeps its keys in a vector, so adding "scenes" below may move this list; the
    // reference is used only before that.
    nlohmann::ordered_json& entries = doc["entries"] = nlohmann::ordered_json::array();
    for (const BundleEntry& entry : manifest.entries)
        entries.push_back({{"path", entry.path}, {"size", entry.size}, {"sha256", entry.sha256}});
    doc["scenes"] = manifest.scenes;
    doc["collections"] = manifest.collections;
    return doc.dump(2) + "\n";
}

std::string BundleScenePath(std::string_view scene) {
    return "scenes/" + std::string(scene) + ".json";
}

}  // namespace Engine
