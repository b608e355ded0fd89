/*
 * Registers the hub panel's view classes with the type registry, each under a string equal to its
 * class name. The string is written out separately, so renaming a class in C++ does not change the
 * name it is registered under.
 */
#include "hub/panel/RegisterHubPanelComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "hub/panel/GlimraErrorView.h"
#include "hub/panel/GlimraHelpView.h"
#include "hub/panel/GlimraLeftPanelView.h"
#include "hub/panel/GlimraNetworkErrorView.h"
#include "hub/panel/GlimraOfficialRulesView.h"
#include "hub/panel/GlimraRateView.h"

void RegisterHubPanelComponents(Engine::TypeRegistry& types) {
    types.Add<GlimraLeftPanelView>("GlimraLeftPanelView");
    types.Add<GlimraHelpView>("GlimraHelpView");
    types.Add<GlimraOfficialRulesView>("GlimraOfficialRulesView");
    types.Add<GlimraErrorView>("GlimraErrorView");
    types.Add<GlimraNetworkErrorView>("GlimraNetworkErrorView");
    types.Add<GlimraRateView>("GlimraRateView");
}
