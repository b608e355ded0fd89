/*
 * Offers tokens for watching an ad. InitOnce writes the possible range and wires the buttons; the
 * ad's callback runs PayWatchedAd, which draws an amount and hands it to the hub's fly-in. Both
 * work from the same table value, so the text and the draw agree.
 */
#include "hub/popups/GlimraFreeTokenView.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "data/GlimGlobalConfigData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "hub/HubHost.h"
#include "screens/RewardedAds.h"
#include "ui/ContextManager.h"

int GlimraFreeTokenView::AdsRewardCoin() {
    const auto& rows = TorviGame::GameData::Instance()->glimGlobalConfigDataList;
    return rows.empty() ? 0 : rows.front()->adsRewardCoin;
}

void GlimraFreeTokenView::InitOnce(TorviGame::BaseContext*) {
    const int centre = AdsRewardCoin();
    // The draw excludes its upper end, hence the - 1: a centre of 100 reads "+80 ~ 119", and a
    // centre of 10 reads "+0 ~ 29".
    SetText("frame/reward", "+" + std::to_string(std::max(0, centre - kSpread)) + " ~ " +
                                std::to_string(std::max(0, centre + kSpread - 1)));
    Wire("frame/quit", [] {
        Tone("button_click");
        TorviGame::ContextManager::Instance()->Pop();
    });
    if (Engine::Transform* ads = ChildAt("frame/ads"))
        RewardedAds::InitButton(ads->GetSceneObject(), [self = Engine::Ref<GlimraFreeTokenView>(this)] {
            if (self) self->PayWatchedAd();
        });
}

int GlimraFreeTokenView::PayWatchedAd() {
    HubHost* hub = HubHost::Find();
    // Without a hub nothing is drawn or paid.
    if (!hub) {
        Engine::Log::Error("the free tokens of a watched ad have no hub to fly into");
        return 0;
    }
    const int centre = AdsRewardCoin();
    // A table centre below the spread would draw losses; tokens for an ad are never negative.
    const int tokens = std::max(0, Engine::Random::Range(centre - kSpread, centre + kSpread));
    hub->StartRoutine(hub->FlyCoin(tokens));
    return tokens;
}
