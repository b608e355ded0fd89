#include "engine/assets/BundleCache.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kBundleSuffix = ".bundle";
constexpr const char* kDownloadSuffix = ".part";
constexpr const char* kUnpackFolder = "open";

// The version a cache file is filed under, or "" for files that are not cached bundles.
std::string VersionOfFile(const fs::path& file) {
    if (file.extension() != kBundleSuffix) return {};
    std::string stem = file.stem().string();
    return IsBundleVersion(stem) ? stem : std::string();
}
}  // namespace

BundleCache::BundleCache(std::string folder, BundleLimits limits)
    : folder_(std::move(folder)), limits_(limits) {}

std::string BundleCache::FileOf(const std::string& version) const {
    if (!IsBundleVersion(version))
        throw std::logic_error("a cache path asked for a version that is not 32 hex digits");
    return Files::Join(folder_, version + kBundleSuffix);
}

bool BundleCache::Has(const std::string& version) const {
    return IsBundleVersion(version) && Files::Exists(FileOf(version));
}

Result<ContentBundle> BundleCache::Open(const std::string& version) const {
    if (!Has(version)) return Fail("bundle " + version + " is not cached");
    std::string file = FileOf(version);
    Result<ContentBundle> bundle = ContentBundle::FromFile(file, version, limits_);
    if (bundle) return bundle;
    Log::Warning("cached bundle " + version + " is damaged (" + bundle.error +
                 "); it is removed and fetched again");
    if (Result<> removed = Files::Remove(file); !removed) Log::Warning(removed.error);
    return Fail("cached bundle " + version + " was damaged: " + bundle.error);
}

Result<std::string> BundleCache::TemporaryFor(const std::string& version) const {
    if (!IsBundleVersion(version))
        return Fail("bundle version \"" + version.substr(0, 40) + "\" is not 32 hex digits");
    TRY(Files::CreateDirectories(folder_));
    return Files::Join(folder_, version + kDownloadSuffix);
}

Result<ContentBundle> BundleCache::Admit(const std::string& temporary, const std::string& version) const {
    Result<ContentBundle> bundle = ContentBundle::FromFile(temporary, version, limits_);
    std::error_code error;
    if (!bundle) {
        fs::remove(temporary, error);
        return bundle;
    }
    fs::rename(temporary, FileOf(version), error);
    if (error) {
        fs::remove(temporary, error);
        return Fail("cannot move the bundle into the cache: " + error.message());
    }
    if (Result<> synced = Files::SyncFolder(folder_); !synced) Log::Warning(synced.error);
    return bundle;
}

int BundleCache::Prune(const std::string& name, const std::string& keepVersion) const {
    int removed = 0;
    std::error_code error;
    for (const CachedBundle& cached : List())
        if (cached.version != keepVersion && (cached.name == name || cached.name.empty()) &&
            fs::remove(FileOf(cached.version), error))
            ++removed;
    for (const auto& item : fs::directory_iterator(folder_, error))
        if (item.path().extension() == kDownloadSuffix && fs::remove(item.path(), error)) ++removed;
    return removed;
}

void BundleCache::Clear() const {
    std::error_code error;
    for (const CachedBundle& cached : List()) fs::remove(FileOf(cached.version), error);
    ClearUnpacked();
}

void BundleCache::ClearUnpacked() const {
    std::error_code error;
    fs::remove_all(Files::Join(folder_, kUnpackFolder), error);
}

std::vector<CachedBundle> BundleCache::List() const {
    std::vector<CachedBundle> list;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder_, error)) {
        std::string version = VersionOfFile(item.path());
        if (version.empty() || !item.is_regular_file(error)) continue;
        CachedBundle cached{version, "", int64_t(item.file_size(error))};
        if (Result<ContentBundle> bundle = ContentBundle::FromFile(item.path().string(), version, limits_))
            cached.name = bundle->Name();
        list.push_back(std::move(cached));
    }
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.version < b.version; });
    return list;
}

std::string BundleCache::UnpackFolder(const std::string& version) const {
    FileOf(version);  // refuses anything but a version
    return Files::Join(Files::Join(folder_, kUnpackFolder), version);
}

}  // namespace Engine
