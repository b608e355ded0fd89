/*
 * Finds resource files and keeps what was loaded in a cache that belongs to the running world. The
 * cache holds two maps that must agree: entries by type and path, and the path of each resource by
 * its address. Load in the header asks the cache, then the type's ReadResource, which calls
 * FindFile, and stores only a non-null result, so a missing file is searched for and logged again
 * next time.
 */
#include "engine/assets/Resources.h"

#include <iterator>
#include <unordered_map>

#include "engine/assets/BundleLoader.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"

namespace Engine {

namespace {
// The loaded resources of one world, with the path of each; they are forgotten with it.
struct ResourceCache : WorldSystem {
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> entries;
    std::unordered_map<const void*, std::string> paths;  // of every entry's resource

    void Erase(decltype(entries)::iterator entry) {
        // The address is taken from the entry, so this comes before the entry goes. A stale
        // address left here could later match a new object and report the wrong path.
        paths.erase(entry->second.get());
        entries.erase(entry);
    }
};

ResourceCache& Cache() {
    return World::Running().Need<ResourceCache>();
}
}  // namespace

std::shared_ptr<void> Resources::Cached(const Key& key) {
    const auto& entries = Cache().entries;
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : it->second;
}

void Resources::Keep(const Key& key, std::shared_ptr<void> loaded) {
    ResourceCache& cache = Cache();
    // The address must be read before the next line moves the pointer away.
    cache.paths[loaded.get()] = key.second;
    cache.entries[key] = std::move(loaded);
}

std::string ResourcePathOf(const void* resource) {
    const ResourceCache* cache = World::Find<ResourceCache>();
    if (!cache) return {};
    auto it = cache->paths.find(resource);
    return it == cache->paths.end() ? std::string() : it->second;
}

std::string Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
    // The test is on the text alone, so a name such as "a..b" is refused too.
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/') return {};  // stays inside
    if (const BundleLoader* bundles = World::Find<BundleLoader>())  // open content bundles come first
        if (std::string found = bundles->FindFile(path, extensions); !found.empty()) return found;
    for (const std::string& folder : {App::ContentOverlay(), App::DataPath()}) {
        if (folder.empty()) continue;
        std::string base = Files::Join(folder, path);
        // The folder outranks the extension: a ".json" in the overlay wins over a ".txt" in the
        // data folder, even when ".txt" is listed first.
        for (const auto& ext : extensions) {
            std::string candidate = base + ext;
            if (Files::Exists(candidate) && !Files::IsDirectory(candidate)) return candidate;
        }
    }
    return {};
}

// Drops the path for every resource type. Holders keep their object alive, but a later Load reads
// the file again and returns a different one.
void Resources::Unload(const std::string& path) {
    ResourceCache& cache = Cache();
    for (auto it = cache.entries.begin(); it != cache.entries.end();) {
        auto next = std::next(it);
        if (it->first.second == path) cache.Erase(it);
        it = next;
    }
}

void Resources::Clear() {
    ResourceCache& cache = Cache();
    cache.entries.clear();
    cache.paths.clear();
}

std::shared_ptr<TextAsset> TextAsset::ReadResource(const std::string& path) {
    // The empty extension comes first, so a path may carry its own, such as "notes.csv".
    std::string file = Resources::FindFile(path, {"", ".txt", ".json", ".bytes"});
    if (file.empty()) {
        Log::Error("text resource \"" + path + "\" not found in the data folder");
        return nullptr;
    }
    std::string text;
    if (Result<> r = Files::ReadText(file, text); !r) {
        Log::Error("text resource \"" + path + "\" could not be read: " + r.error);
        return nullptr;
    }
    return std::make_shared<TextAsset>(std::move(text));
}

}  // namespace Engine
