#pragma once
// ContentBundle: a content bundle read and checked whole — a zip archive with a manifest
// (engine/assets/BundleManifest.h) and the files it lists. Opening refuses the bundle, with the reason,
// when the archive does not open, the manifest is missing or malformed, its version is not the one
// asked for, an entry is unsafe (a path with "..", an absolute path, a link, a name used twice, more
// bytes than the limits allow), an entry is not in the manifest or the other way round, or a size or
// SHA-256 differs. Nothing of a refused bundle is used.
#include <map>
#include <string>
#include <string_view>

#include "engine/assets/BundleManifest.h"
#include "engine/io/Result.h"

namespace Engine {

class ContentBundle {
public:
    // Checks the archive in `bytes` against `expectedVersion` (32 hex digits).
    static Result<ContentBundle> FromBytes(std::string_view bytes, std::string_view expectedVersion,
                                           const BundleLimits& limits = {});
    // The same for a file; a file larger than the limits is refused before it is read.
    static Result<ContentBundle> FromFile(const std::string& file, std::string_view expectedVersion,
                                          const BundleLimits& limits = {});

    // The manifest alone, read without checking the entries against it: what a bundle says it is.
    // Nothing of an unchecked bundle may be used; this is for listings and tools.
    static Result<BundleManifest> PeekManifest(std::string_view bytes, const BundleLimits& limits = {});

    const BundleManifest& Manifest() const { return manifest_; }
    const std::string& Name() const { return manifest_.name; }
    const std::string& Version() const { return manifest_.version; }
    // Every listed entry's bytes by path.
    const std::map<std::string, std::string>& Files() const { return files_; }
    // Writes every entry below `folder` (made if missing), replacing what is there.
    Result<> Unpack(const std::string& folder) const;

private:
    BundleManifest manifest_;
    std::map<std::string, std::string> files_;
};

}  // namespace Engine
