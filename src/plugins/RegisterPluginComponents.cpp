/*
 * Adds ButtonAds to the type registry under its template name.
 */
#include "plugins/RegisterPluginComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "plugins/ButtonAds.h"

void RegisterPluginComponents(Engine::TypeRegistry& types) {
    types.Add<ButtonAds>("ButtonAds");
}
