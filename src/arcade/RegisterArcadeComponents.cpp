/*
 * Binds each arcade component class to the text name by which the type registry knows it, in one
 * function that is handed the registry and keeps no state of its own.
 */
#include "arcade/RegisterArcadeComponents.h"

#include "arcade/Billboard.h"
#include "arcade/CameraController.h"
#include "arcade/CameraMove.h"
#include "arcade/CameraRotator.h"
#include "arcade/CenterPillarController.h"
#include "arcade/EffectManager.h"
#include "arcade/IngameManager.h"
#include "arcade/PlayerController.h"
#include "arcade/PoolManager.h"
#include "arcade/ServicesManager.h"
#include "arcade/ShareManager.h"
#include "arcade/SoundManager.h"
#include "arcade/SplashesTextureController.h"
#include "arcade/StackController.h"
#include "arcade/StackPartController.h"
#include "engine/assets/TypeRegistry.h"

// Each string is a key separate from the C++ class name: renaming a class leaves it unchanged,
// while changing the string breaks whatever looks the type up by the old one. A new arcade
// component needs its own line here and its header above.
void RegisterArcadeComponents(Engine::TypeRegistry& types) {
    types.Add<IngameManager>("IngameManager");
    types.Add<PlayerController>("PlayerController");
    types.Add<CameraController>("CameraController");
    types.Add<CameraRotator>("CameraRotator");
    types.Add<CameraMove>("CameraMove");
    types.Add<CenterPillarController>("CenterPillarController");
    types.Add<PoolManager>("PoolManager");
    types.Add<StackController>("StackController");
    types.Add<StackPartController>("StackPartController");
    types.Add<EffectManager>("EffectManager");
    types.Add<SplashesTextureController>("SplashesTextureController");
    types.Add<ServicesManager>("ServicesManager");
    types.Add<SoundManager>("SoundManager");
    types.Add<ShareManager>("ShareManager");
    types.Add<Billboard>("Billboard");
}
