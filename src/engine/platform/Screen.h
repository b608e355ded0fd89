#pragma once
// Screen: the size of what the player sees, in window pixels. With a window it follows the window's
// drawable size (resizes included); headless runs use the settings "window.width" / "window.height"
// (540 x 960 when absent), so layout code behaves the same in both modes.
namespace Engine {

class Screen {
public:
    static int Width();
    static int Height();
    // Width / height; 0 while the height is 0.
    static float Aspect();
    // Set by the window on open and resize, by headless start-up, and by tests.
    static void SetSize(int width, int height);
    // Back to the size the settings give.
    static void ResetFromSettings();
};

}  // namespace Engine
