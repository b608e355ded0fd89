/*
 * Registers the component types of the hub's wheel and reels by name. Each string is the key for
 * its type, so renaming one breaks templates that use it.
 */
#include "hub/games/RegisterHubGameComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "hub/games/GlimraHomeSpinView.h"
#include "hub/games/GlimraWheelConroller.h"
#include "hub/games/SpinGameWheelConroller.h"
#include "hub/games/WheelController.h"

void RegisterHubGameComponents(Engine::TypeRegistry& types) {
    types.Add<SpinGameWheelConroller>("SpinGameWheelConroller");
    types.Add<GlimraWheelConroller>("GlimraWheelConroller");
    types.Add<GlimraHomeSpinView>("GlimraHomeSpinView");
    types.Add<WheelController>("WheelController");
    types.Add<WheelControllerItem>("WheelControllerItem");
}
