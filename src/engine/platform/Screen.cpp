#include "engine/platform/Screen.h"

#include "engine/core/Settings.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;

struct ScreenSize : WorldSystem {
    int width = 0;
    int height = 0;
    bool set = false;
};

ScreenSize& Size() {
    return World::Running().Need<ScreenSize>();
}

const ScreenSize& Current() {
    ScreenSize& size = Size();
    if (!size.set) Screen::ResetFromSettings();
    return size;
}

}  // namespace

int Screen::Width() {
    return Current().width;
}
int Screen::Height() {
    return Current().height;
}

float Screen::Aspect() {
    const ScreenSize& size = Current();
    return size.height > 0 ? static_cast<float>(size.width) / size.height : 0.0f;
}

void Screen::SetSize(int width, int height) {
    ScreenSize& size = Size();
    size.width = width;
    size.height = height;
    size.set = true;
}

void Screen::ResetFromSettings() {
    SetSize(Settings::GetInt("window.width", kDefaultWidth),
            Settings::GetInt("window.height", kDefaultHeight));
}

}  // namespace Engine
