/*
 * Turns settings into bundle addresses for BundleLoader, refusing an empty address or a malformed
 * version before a load is started. Both address functions end in AddressFrom, which makes these
 * checks; nothing is kept between calls.
 */
#include "engine/assets/BundleSettings.h"

#include "engine/core/App.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"

namespace Engine {

namespace {
// The version is checked first, so with both settings wrong the message names the hash key.
Result<BundleAddress> AddressFrom(const std::string& urlKey, const std::string& hashKey, std::string url) {
    std::string version = Settings::GetString(hashKey, "");
    if (!IsBundleVersion(version))
        return Fail("setting \"" + hashKey + "\" is not a bundle version (32 lower-case hex digits)");
    if (url.empty()) return Fail("setting \"" + urlKey + "\" is empty");
    return BundleAddress{std::move(url), std::move(version)};
}
}  // namespace

Result<BundleAddress> HubBundleAddress() {
    std::string url = Settings::GetString("content.hubBundleUrl", "");
    if (url.empty()) {
        std::string file = Settings::GetString("content.hubBundleFile", "");
        if (file.empty()) return Fail("setting \"content.hubBundleFile\" is empty");
        url = "file://" + Files::Join(App::DataPath(), file);
    }
    return AddressFrom("content.hubBundleUrl", "content.hubBundleHash", std::move(url));
}

std::string HubBundleName() {
    return Settings::GetString("content.hubBundleName", "gamescene");
}

Result<BundleAddress> SlotBundleAddress(const std::string& id) {
    // The id becomes part of a settings key, where a dot would select a different level: "a.b" is
    // refused here.
    if (!IsPlainName(id)) return Fail("slot machine id \"" + id.substr(0, 64) + "\" is not a plain name");
    std::string prefix = "content.slots." + id;
    return AddressFrom(prefix + ".url", prefix + ".hash", Settings::GetString(prefix + ".url", ""));
}

float BundleDownloadTimeoutSeconds() {
    return Settings::GetFloat("content.downloadTimeoutSeconds", BundleLoader::kDefaultTimeoutSeconds);
}

}  // namespace Engine
