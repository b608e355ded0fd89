/*
 * Forwards the screens' ad requests to the plugin classes: button wiring goes to the ButtonAds
 * component, the popup interstitial to PluginManager.
 */
#include "screens/RewardedAds.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "plugins/AdsPosition.h"
#include "plugins/ButtonAds.h"
#include "plugins/PluginManager.h"

namespace RewardedAds {

void InitButton(Engine::SceneObject* button, std::function<void()> onCompleted) {
    // A null button and a button without ButtonAds take the same path: an error is logged, the
    // callback is dropped, and the screen carries on.
    ButtonAds* ads = button ? button->GetComponent<ButtonAds>() : nullptr;
    if (!ads) {
        Engine::Log::Error("the rewarded-ad button \"" + (button ? button->Name() : std::string("(none)")) +
                           "\" has no ButtonAds; add one in its template");
        return;
    }
    ads->Init(std::move(onCompleted));
}

void RequestPopupInterstitial() {
    PluginManager::Instance()->RequestInterstitial(AdsPosition::GameMiddle);
}

}  // namespace RewardedAds
