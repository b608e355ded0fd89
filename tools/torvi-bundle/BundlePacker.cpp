/*
 * Turns a content folder into a zip whose bytes depend on nothing but the bundle name and the
 * files. ReadFolder loads every file into a path-sorted map, Survey turns that map into a checked
 * manifest, and Pack adds the manifest as one more entry and hands each entry to AddEntry. The
 * archive is built in a temporary file beside the target and copied over at the end. StampSetting
 * stands apart: it writes a value, such as a bundle version, into a copy of a JSON settings file.
 */
#include "BundlePacker.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/crypto/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"

namespace TorviBundle {

using Engine::Fail;
using Engine::Result;
namespace fs = std::filesystem;

namespace {
// 1 January 2000, 00:00 local DOS time: every entry carries it, so packing never depends on the clock.
constexpr zip_uint16_t kFixedDosTime = 0;
// DOS dates count years from 1980 in the bits from 9 up, the month from bit 5 and the day below,
// so 20, 1 and 1 give 10273.
constexpr zip_uint16_t kFixedDosDate = (20 << 9) | (1 << 5) | 1;
constexpr zip_uint32_t kRegularFileMode = 0100644;

// Gives the bare name of a JSON file directly inside the folder, or an empty string for anything
// else: "scenes/hub.json" gives "hub", while "scenes/old/hub.json" gives nothing.
std::string CollectionOrScene(const std::string& path, const std::string& folder) {
    std::string prefix = folder + "/";
    // The 6 is one name character plus the five of ".json", so "scenes/.json" is turned away here.
    if (path.rfind(prefix, 0) != 0 || path.size() < prefix.size() + 6) return {};
    std::string rest = path.substr(prefix.size());
    if (rest.find('/') != std::string::npos || !rest.ends_with(".json")) return {};
    std::string name = rest.substr(0, rest.size() - 5);
    return Engine::IsPlainName(name) ? name : std::string();
}

Result<std::map<std::string, std::string>> ReadFolder(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return Fail(folder + " is not a folder");
    // A listing error ends the loop just as reaching the last file does; the check after the loop
    // tells the two apart, so a half-read folder is never taken for a whole one.
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it);
         it.increment(error)) {
        // Must come before the next two tests, which follow links and would take a link for its
        // target.
        if (it->is_symlink())
            return Fail(it->path().string() + " is a link; a bundle holds plain files only");
        if (it->is_directory()) continue;
        if (!it->is_regular_file()) return Fail(it->path().string() + " is not a plain file");
        std::string path = fs::relative(it->path(), folder).generic_string();
        TRY(Engine::CheckEntryPath(path));
        if (path == Engine::kBundleManifestEntry)
            return Fail("the folder holds a file named like the manifest");
        files[path] = TRY(Engine::Files::ReadText(it->path().string()));
    }
    if (error) return Fail("cannot list " + folder + ": " + error.message());
    return files;
}

// libzip keeps a pointer to the bytes rather than a copy (the final 0) and reads them in
// zip_close, so the caller has to keep them alive and unmoved until then.
Result<> AddEntry(zip_t* archive, const std::string& path, const std::string& bytes) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source) return Fail(std::string("cannot add ") + path + ": " + zip_strerror(archive));
    zip_int64_t index = zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The archive owns the source only once zip_file_add succeeds; after a failure it still
        // has to be freed here.
        zip_source_free(source);
        return Fail(std::string("cannot add ") + path + ": " + zip_strerror(archive));
    }
    // The Unix mode sits in the upper 16 bits of the external attributes, hence the shift.
    if (zip_file_set_dostime(archive, zip_uint64_t(index), kFixedDosTime, kFixedDosDate, 0) != 0 ||
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         kRegularFileMode << 16) != 0 ||
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0)
        return Fail(std::string("cannot set the fields of ") + path + ": " + zip_strerror(archive));
    return Engine::Ok();
}
}  // namespace

Result<Engine::BundleManifest> Survey(const std::string& name, const std::string& folder) {
    if (!Engine::IsPlainName(name)) return Fail("bundle name \"" + name + "\" is not plain");
    std::map<std::string, std::string> files = TRY(ReadFolder(folder));
    Engine::BundleManifest manifest;
    manifest.name = name;
    for (const auto& [path, bytes] : files) {
        manifest.entries.push_back({path, int64_t(bytes.size()), Engine::Crypto::Sha256Hex(bytes)});
        // Listing a name here is extra: the file is already an entry, whether or not it is a scene
        // or a collection.
        if (std::string scene = CollectionOrScene(path, "scenes"); !scene.empty())
            manifest.scenes.push_back(scene);
        if (std::string set = CollectionOrScene(path, "sprites"); !set.empty())
            manifest.collections.push_back(set);
    }
    // The version is derived from the finished entries, so this has to follow the loop.
    manifest.version = Engine::BundleVersionOf(manifest.entries);
    // The game's own check, with the game's limits: a bundle it would refuse is not made at all.
    if (auto readable = Engine::ParseBundleManifest(Engine::BundleManifestText(manifest)); !readable)
        return Fail("the game would refuse this bundle: " + readable.error);
    return manifest;
}

Result<Engine::BundleManifest> Pack(const std::string& name, const std::string& folder,
                                    const std::string& out) {
    Engine::BundleManifest manifest = TRY(Survey(name, folder));
    std::map<std::string, std::string> files = TRY(ReadFolder(folder));
    // Added after Survey, so the manifest does not list itself. It cannot replace an authored
    // file, because ReadFolder refuses that name.
    files[Engine::kBundleManifestEntry] = Engine::BundleManifestText(manifest);
    std::string temporary = out + ".packing";
    int code = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) return Fail("cannot create " + temporary + " (libzip error " + std::to_string(code) + ")");
    for (const auto& [path, bytes] : files)  // std::map: path order
        if (Result<> added = AddEntry(archive, path, bytes); !added) {
            zip_discard(archive);
            return Fail(added.error);
        }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, and its error text has to be copied before
        // zip_discard frees it.
        std::string why = zip_strerror(archive);
        zip_discard(archive);
        return Fail("cannot write " + temporary + ": " + why);
    }
    std::string bytes = TRY(Engine::Files::ReadText(temporary));
    std::error_code error;
    // The result is ignored: a leftover temporary is truncated by the next run.
    fs::remove(temporary, error);
    TRY(Engine::Files::WriteAtomically(out, bytes));
    return manifest;
}

// Walks the dotted key one part at a time. For "content.hubBundleHash" the first round steps into
// "content" and the second, finding no dot, sets "hubBundleHash" there. The ordered JSON type
// keeps the settings in their original order.
Result<> StampSetting(const std::string& in, const std::string& out, const std::string& key,
                      const std::string& value) {
    std::string text = TRY(Engine::Files::ReadText(in));
    nlohmann::ordered_json doc = TRY(Engine::ParseJson(text));
    nlohmann::ordered_json* node = &doc;
    std::string_view rest = key;
    while (true) {
        size_t dot = rest.find('.');
        std::string part(rest.substr(0, dot));
        if (!node->is_object()) return Fail("setting " + key + " has no object to live in");
        if (dot == std::string_view::npos) {
            (*node)[part] = value;
            break;
        }
        auto child = node->find(part);
        // A missing parent is an error, whereas a missing last part is simply created by the
        // assignment above.
        if (child == node->end()) return Fail("settings file " + in + " has no \"" + part + "\" for " + key);
        node = &*child;
        rest = rest.substr(dot + 1);
    }
    return Engine::Files::WriteAtomically(out, doc.dump(2) + "\n");
}

}  // namespace TorviBundle
