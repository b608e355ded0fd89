/*
 * Adds the text label, scaler, light and frame-rate widget types to the registry it is handed.
 */
#include "ui/RegisterWidgetComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "framework/TorviText.h"
#include "ui/AutoScaler.h"
#include "ui/BestFitBitmapFontText.h"
#include "ui/BgScaler.h"
#include "ui/FlowLight.h"
#include "ui/ScreenAdaptation.h"
#include "ui/ShowFPS.h"

void RegisterWidgetComponents(Engine::TypeRegistry& types) {
    // A new widget needs both its header included above and its own Add call to be registered
    // here.
    types.Add<TorviGame::TorviText>("TorviText");
    types.Add<TorviGame::ScreenAdaptation>("ScreenAdaptation");
    types.Add<TorviGame::AutoScaler>("AutoScaler");
    types.Add<TorviGame::BgScaler>("BgScaler");
    types.Add<TorviGame::BestFitBitmapFontText>("BestFitBitmapFontText");
    types.Add<TorviGame::FlowLight>("FlowLight");
    types.Add<TorviGame::ShowFPS>("ShowFPS");
}
