#include "screens/RewardedAds.h"

#include "engine/core/Log.h"
#include "screens/RewardedAdStandIn.h"

namespace RewardedAds {

void Show(const std::string& placement, std::function<void(bool)> done) {
    RewardedAdStandIn* ads = RewardedAdStandIn::Instance();
    if (!ads) {
        Engine::Log::Warning("no rewarded ads in this build; \"" + placement + "\" pays nothing");
        if (done) done(false);
        return;
    }
    ads->Show(placement, std::move(done));
}

bool Showing() {
    RewardedAdStandIn* ads = RewardedAdStandIn::Instance();
    return ads && ads->Showing();
}

void RequestPopupInterstitial() {
    if (RewardedAdStandIn* ads = RewardedAdStandIn::Instance()) ads->RequestInterstitial("GameMiddle");
}

}  // namespace RewardedAds
