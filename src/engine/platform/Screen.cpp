/*
 * Keeps one size and letterbox record per running world, and all the getters read it. The first
 * read fills it from the settings unless a setter has already done so. SetLetterbox and
 * ResetFromSettings both write through SetSize, so the size and the rectangle change together.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

#include "engine/core/Settings.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;

struct ScreenSize : WorldSystem {
    int width = 0;
    int height = 0;
    // A flag rather than a zero test, because SetSize may store 0 x 0 and Current must not replace
    // that with the settings.
    bool set = false;
    PixelRect letterbox;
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
    size.letterbox = {0, 0, width, height};
}

PixelRect Screen::Letterbox() {
    return Current().letterbox;
}

// SetSize resets the letterbox to start at 0, 0, so the real rectangle has to be stored after it.
void Screen::SetLetterbox(const PixelRect& rect) {
    SetSize(rect.width, rect.height);
    Size().letterbox = rect;
}

PixelRect FitAspect(int outerWidth, int outerHeight, int aspectWidth, int aspectHeight) {
    if (outerWidth <= 0 || outerHeight <= 0) return {0, 0, 0, 0};
    if (aspectWidth <= 0 || aspectHeight <= 0) return {0, 0, outerWidth, outerHeight};
    // Compare outerW / outerH with aspectW / aspectH in whole numbers: no rounding decides the side.
    const long long wide = static_cast<long long>(outerWidth) * aspectHeight;
    const long long tall = static_cast<long long>(outerHeight) * aspectWidth;
    // For 1000 x 960 and 540:960, wide is 960000 and tall 518400, so the width becomes 518400 /
    // 960 = 540 with 230 pixels of bar on each side.
    int width = outerWidth, height = outerHeight;
    if (wide > tall)
        width = std::max(1, static_cast<int>(tall / aspectHeight));  // bars left and right
    else
        height = std::max(1, static_cast<int>(wide / aspectWidth));  // bars above and below
    return {(outerWidth - width) / 2, (outerHeight - height) / 2, width, height};
}

void Screen::ResetFromSettings() {
    SetSize(Settings::GetInt("window.width", kDefaultWidth),
            Settings::GetInt("window.height", kDefaultHeight));
}

}  // namespace Engine
