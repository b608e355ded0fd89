/*
 * Adds the view, popup mask, carousel and object pool component types to the given registry, each
 * under an explicit string name.
 */
#include "ui/RegisterUiComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "framework/PoolObject.h"
#include "framework/ResourceManager.h"
#include "ui/AnimateView.h"
#include "ui/BaseView.h"
#include "ui/BounceInOutView.h"
#include "ui/LoopScrollViewGroup.h"
#include "ui/LoopScrollViewItem.h"
#include "ui/TouchToCloseMask.h"

void RegisterUiComponents(Engine::TypeRegistry& types) {
    // The string is separate from the C++ type, so renaming a class leaves its registered name
    // unchanged, while editing the string changes it.
    types.Add<TorviGame::PoolObject>("PoolObject");
    types.Add<TorviGame::ResourceManager>("ResourceManager");
    types.Add<TorviGame::BaseView>("BaseView");
    types.Add<TorviGame::BounceInOutView>("BounceInOutView");
    types.Add<TorviGame::AnimateView>("AnimateView");
    types.Add<TorviGame::TouchToCloseMask>("TouchToCloseMask");
    types.Add<TorviGame::LoopScrollViewGroup>("LoopScrollViewGroup");
    types.Add<TorviGame::LoopScrollViewItem>("LoopScrollViewItem");
}
