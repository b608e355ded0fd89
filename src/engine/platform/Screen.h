#pragma once
// Screen: the size of what the player sees, in window pixels. With a window it follows the window's
// drawable size (resizes included); headless runs use the settings "window.width" / "window.height"
// (540 x 960 when absent), so layout code behaves the same in both modes.
namespace Engine {

// A rectangle of window pixels, from the lower-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The largest rectangle of the aspect aspectWidth : aspectHeight that fits in `outer`, centred: the
// rest are bars. Never empty while the outer size is not (at least 1 x 1).
PixelRect FitAspect(int outerWidth, int outerHeight, int aspectWidth, int aspectHeight);

class Screen {
public:
    static int Width();
    static int Height();
    // Width / height; 0 while the height is 0.
    static float Aspect();
    // Set by the window on open and resize, by headless start-up, and by tests.
    static void SetSize(int width, int height);
    // Back to the size the settings give (the letterbox is then the whole screen).
    static void ResetFromSettings();
    // Where the picture sits in the window: the game keeps the settings' aspect (9:16) whatever the
    // window's shape, so the screen is this rectangle and the window shows bars beside or above it.
    // The renderer presents its frame into this rectangle. Headless: the whole screen.
    static PixelRect Letterbox();
    // Set by the window on open and resize: the screen size becomes the letterbox's size.
    static void SetLetterbox(const PixelRect& rect);
};

}  // namespace Engine
