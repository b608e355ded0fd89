/*
 * Finds out which network the install came from and reports chosen level completions to the
 * attribution service. Awake loads the stored network first, so FromPromotion and HaveCashOut have
 * an answer before the service calls back. AttributeCallback then reads the service's string
 * through NetworkOf and stores the result for later runs. Level events go through the same service
 * component, which Awake places on the host object.
 */
#include "plugins/AttributionHandler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/Attribution.h"
#include "plugins/HostComponent.h"
#include "plugins/PluginManager.h"

namespace {
// "4,9,19": the levels whose completion is reported, in order; what is not a number is skipped.
std::vector<int> LevelPoints(const std::string& text) {
    std::vector<int> levels;
    size_t at = 0;
    while (at < text.size()) {
        size_t comma = text.find(',', at);
        // The last item has no comma after it, so it runs to the end of the text.
        if (comma == std::string::npos) comma = text.size();
        const std::string item = text.substr(at, comma - at);
        char* end = nullptr;
        const long level = std::strtol(item.c_str(), &end, 10);
        // Needs at least one digit and nothing after the number: "4x" and an empty item are
        // rejected, while leading spaces pass because strtol skips them.
        if (end != item.c_str() && *end == '\0')
            levels.push_back(int(level));
        else
            Engine::Log::Warning("attribution: level point \"" + item + "\" is not a whole number");
        // Steps past the comma. After a trailing comma, as in "4,9,", this reaches the end of the
        // text and the loop stops without an empty item.
        at = comma + 1;
    }
    return levels;
}
}  // namespace

AttributionHandler* AttributionHandler::Instance() {
    return HostComponent<AttributionHandler>();
}

std::string AttributionHandler::NetworkOf(const std::string& attribution) {
    if (attribution.size() <= kShortFormLength) return kFreeNetwork;
    // With exceptions turned off, bad text gives a discarded value, which fails the object test
    // below along with arrays and plain numbers.
    nlohmann::json parsed = nlohmann::json::parse(attribution, nullptr, false);
    if (!parsed.is_object()) {
        Engine::Log::Warning("attribution: the attribution does not read as JSON; counted as " +
                             std::string(kFreeNetwork));
        return kFreeNetwork;
    }
    auto found = parsed.find("network");
    if (found == parsed.end() || !found->is_string() || found->get<std::string>().empty())
        return kFreeNetwork;
    return found->get<std::string>();
}

void AttributionHandler::Awake() {
    network = Engine::Prefs::GetString(kNetworkKey, kFreeNetwork);
    levelPointList = LevelPoints(Engine::Settings::GetString("plugins.levelPointList", ""));
    Engine::SceneObject* host = GetSceneObject();
    auto* sdk = host->GetComponent<Engine::Attribution>();
    if (!sdk) sdk = host->AddComponent<Engine::Attribution>();
    Engine::Ref<AttributionHandler> self(this);
    // The service component can call back at a later time, so the handler checks through a Ref
    // that this object still exists.
    sdk->SetHandler([self] {
        if (self) self->AttributeCallback();
    });
}

void AttributionHandler::AttributeCallback() {
    auto* sdk = GetComponent<Engine::Attribution>();
    if (!sdk) return;
    const std::string attribution = sdk->AttributionString();
    Engine::Log::Info("-------" + attribution);
    // Returning before RemoveHandler keeps the handler in place for a later call. The first string
    // that is not empty removes it.
    if (attribution.empty()) return;
    sdk->RemoveHandler();
    const std::string read = NetworkOf(attribution);
    // The length is tested again because NetworkOf gives the same "FREE" for a short string as for
    // a long one it cannot read, and only the long one may replace the held network.
    if (attribution.size() > kShortFormLength) network = read;
    (void)Engine::Prefs::SetString(kNetworkKey, read);  // not stored: logged by Prefs; held for this run
}

// Either condition is enough. The remote switch is consulted only for installs that are not from a
// promotion, and only the value 1 turns it on.
bool AttributionHandler::HaveCashOut() const {
    return FromPromotion() || PluginManager::Instance()->RemoteData().androidDollarUI == 1;
}

void AttributionHandler::TrackingLevelComplete(int level) {
    auto found = std::find(levelPointList.begin(), levelPointList.end(), level);
    if (found == levelPointList.end()) return;
    auto* sdk = GetComponent<Engine::Attribution>();
    if (!sdk) return;
    auto& profiles = TorviGame::GameData::Instance()->profileList;
    const float dollar = profiles.empty() ? 0.0f : profiles[0]->Dollar();
    char dollarText[32];
    std::snprintf(dollarText, sizeof dollarText, "%g", dollar);
    // The event number is the position in the list, not the level: with "4,9,19", level 9 sends 1.
    // Reordering the setting therefore changes which number a level reports. A level listed twice
    // uses its first position.
    sdk->SendEvent(int(found - levelPointList.begin()), Engine::App::Identifier(),
                   {{"level", std::to_string(level)}, {"dollar", dollarText}});
}
