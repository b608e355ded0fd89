#pragma once
// BundleCache: the checked content bundles kept on disk, one file per version in one folder
// (<persistent data>/bundles/<version>.bundle). File names are made only from a validated version
// (32 hex digits), never from an address or a name that came from outside. A file is admitted only
// after it has been checked as the version it is filed under, and is renamed into place, so the
// folder never holds a half-written or unchecked bundle under a version's name.
#include <string>
#include <vector>

#include "engine/assets/ContentBundle.h"
#include "engine/io/Result.h"

namespace Engine {

struct CachedBundle {
    std::string version;
    std::string name;  // from its manifest; "" when the file no longer reads as a bundle
    int64_t bytes = 0;
};

class BundleCache {
public:
    explicit BundleCache(std::string folder, BundleLimits limits = {});
    const std::string& Folder() const { return folder_; }
    const BundleLimits& Limits() const { return limits_; }

    bool Has(const std::string& version) const;
    // The cached bundle of `version`, checked again. A damaged file is logged and removed, and the
    // error says so: the caller fetches it anew.
    Result<ContentBundle> Open(const std::string& version) const;
    // The path a download of `version` is written to before it is admitted.
    Result<std::string> TemporaryFor(const std::string& version) const;
    // Checks the downloaded `temporary` as `version` and renames it into the cache. A file that fails
    // the check is removed.
    Result<ContentBundle> Admit(const std::string& temporary, const std::string& version) const;
    // Removes the other cached versions of the bundle called `name` and any download left behind.
    // Returns how many files went.
    int Prune(const std::string& name, const std::string& keepVersion) const;
    // Removes every cached bundle.
    void Clear() const;
    std::vector<CachedBundle> List() const;
    // Removes every unpacked bundle (none may be open).
    void ClearUnpacked() const;
    // The folder a cached version is unpacked into while it is open.
    std::string UnpackFolder(const std::string& version) const;

private:
    std::string FileOf(const std::string& version) const;

    std::string folder_;
    BundleLimits limits_;
};

}  // namespace Engine
