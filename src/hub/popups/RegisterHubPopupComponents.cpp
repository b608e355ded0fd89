/*
 * Adds the hub's popup, counter, banner and balloon components to a type registry, each under a
 * string equal to its class name. The string is separate from the type, so renaming a class does
 * not change the registered name by itself.
 */
#include "hub/popups/RegisterHubPopupComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "hub/popups/GlimraBalloon.h"
#include "hub/popups/GlimraBanner.h"
#include "hub/popups/GlimraCoinDisplay.h"
#include "hub/popups/GlimraDailyRewardView.h"
#include "hub/popups/GlimraFreeTokenView.h"
#include "hub/popups/GlimraMoneyDisplay.h"
#include "hub/popups/GlimraWinView.h"

void RegisterHubPopupComponents(Engine::TypeRegistry& types) {
    types.Add<GlimraDailyRewardView>("GlimraDailyRewardView");
    types.Add<GlimraFreeTokenView>("GlimraFreeTokenView");
    types.Add<GlimraBalloon>("GlimraBalloon");
    types.Add<GlimraWinView>("GlimraWinView");
    types.Add<GlimraCoinDisplay>("GlimraCoinDisplay");
    types.Add<GlimraMoneyDisplay>("GlimraMoneyDisplay");
    types.Add<GlimraBanner>("GlimraBanner");
}
