#pragma once
// SettingViewContext: opens the settings view (sound, music and vibration switches, player id, links).
#include "ui/BaseContext.h"

class SettingViewContext : public TorviGame::BaseContext {
public:
    static constexpr const char* kPath = "View/SettingView";
    SettingViewContext() : BaseContext(TorviGame::UIType(kPath)) {}
};
