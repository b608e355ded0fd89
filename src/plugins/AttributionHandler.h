#pragma once
// AttributionHandler: the install attribution (a component on the framework host). It remembers the
// network the install came from under "kc_network_key" ("FREE" for organic installs); an install
// from any other network is a promotion install, and promotion installs, or the remote dollar switch,
// turn the dollar rewards and cash-out on (HaveCashOut). It also reports the completion of chosen
// levels (levelPointList, from the setting "plugins.levelPointList": "4,9,19") to the attribution
// service.
//
// Reading the attribution: an empty string waits for a later one. A string of more than 50
// characters is JSON with a "network" field; anything that does not read so (or lacks the field)
// counts as "FREE"; that network is both stored and held. A shorter string stores "FREE" and leaves
// the held network of this run as it was (the next run starts from the stored one).
#include <string>
#include <vector>

#include "engine/core/Component.h"

class AttributionHandler : public Engine::Component {
public:
    static constexpr const char* kNetworkKey = "kc_network_key";
    static constexpr const char* kFreeNetwork = "FREE";
    static constexpr size_t kShortFormLength = 50;

    // The component on the framework host, added on first use.
    static AttributionHandler* Instance();
    // The network an attribution string names (the rules above).
    static std::string NetworkOf(const std::string& attribution);

    void Awake() override;

    bool FromPromotion() const { return network != kFreeNetwork; }
    bool HaveCashOut() const;
    void TrackingLevelComplete(int level);
    void AttributeCallback();

    std::vector<int> levelPointList;
    std::string network = kFreeNetwork;
};
