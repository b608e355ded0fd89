#pragma once
// BundlePacker: packs a folder of authored content (scenes, templates, sprite collections, tones) into
// a content bundle: a zip with the files in path order, fixed times and permissions, and a manifest
// with the bundle's version. The same folder always gives the same bytes.
#include <string>

#include "engine/assets/BundleManifest.h"
#include "engine/io/Result.h"

namespace TorviBundle {

// The manifest of the files below `folder`: every regular file, with scenes ("scenes/<name>.json") and
// sprite collections ("sprites/<name>.json") listed. Links, unsafe names and a file of the manifest's
// own name are refused, and so is a folder over the loader's limits (BundleLimits: entry and total
// sizes, number of files).
Engine::Result<Engine::BundleManifest> Survey(const std::string& name, const std::string& folder);
// Writes the bundle of `folder` to `out` (atomically) and returns its manifest.
Engine::Result<Engine::BundleManifest> Pack(const std::string& name, const std::string& folder,
                                            const std::string& out);
// Copies the settings file `in` to `out` with the text setting `key` ("content.hubBundleHash") set
// to `value`; the key's parent objects must exist.
Engine::Result<> StampSetting(const std::string& in, const std::string& out, const std::string& key,
                              const std::string& value);

}  // namespace TorviBundle
