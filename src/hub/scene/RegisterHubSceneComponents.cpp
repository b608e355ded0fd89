/*
 * Ties each hub component class to the string that templates and scenes name it by; changing a
 * string here breaks the files that still use the old one.
 */
#include "hub/scene/RegisterHubSceneComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "hub/cards/GlimraCardExpireView.h"
#include "hub/cards/ScratchCardItem.h"
#include "hub/cards/SpinCardItem.h"
#include "hub/scene/GlimraNavBtn.h"
#include "hub/scene/GlimraSceneManager.h"

void RegisterHubSceneComponents(Engine::TypeRegistry& types) {
    types.Add<GlimraSceneManager>("GlimraSceneManager");
    types.Add<GlimraNavBtn>("GlimraNavBtn");
    types.Add<ScratchCardItem>("ScratchCardItem");
    types.Add<SpinCardItem>("SpinCardItem");
    types.Add<GlimraCardExpireView>("GlimraCardExpireView");
}
