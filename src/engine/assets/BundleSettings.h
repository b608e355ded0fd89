#pragma once
// BundleSettings: the addresses and versions of the game's content bundles, from the settings
//   content.hubBundleUrl     address of the hub bundle; "" for the file packaged with the program
//   content.hubBundleFile    that packaged file, relative to the data folder ("bundles/gamescene")
//   content.hubBundleHash    the hub bundle's version (written by the build for the packaged file)
//   content.hubBundleName    the name the hub bundle's manifest must give ("gamescene")
//   content.slots.<id>.url / .hash   one address and version per slot machine id
//   content.downloadTimeoutSeconds  the time-out of one bundle download
#include <string>

#include "engine/assets/BundleLoader.h"
#include "engine/io/Result.h"

namespace Engine {

Result<BundleAddress> HubBundleAddress();
// The name of the hub's bundle; the bundle opened from the hub's address must carry it.
std::string HubBundleName();
// `id` must be a plain name (engine/assets/BundleManifest.h IsPlainName) before it selects a setting.
Result<BundleAddress> SlotBundleAddress(const std::string& id);
float BundleDownloadTimeoutSeconds();

}  // namespace Engine
