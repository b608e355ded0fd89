#pragma once
// UiSystem: hooks the UI into the frame (see engine/core/World.h for the phases):
//   Input phase   the event system turns this frame's pointer into UI events, then the toasts
//                 advance by the unscaled frame time. Install after the platform's input system
//                 (Platform::Start...), so the event system sees the frame's input.
//   Render phase  the canvases lay out and submit their graphics as a CanvasDrawList source of order
//                 kCanvasSourceOrder, and the toast as the source of order kToastSourceOrder, so it
//                 covers everything; other overlays pick orders in between.
// Installing again replaces the earlier installation; Uninstall removes it (the sources are
// process-wide, the systems belong to the world).
namespace Engine {

class World;

class UiSystem {
public:
    static constexpr int kCanvasSourceOrder = 0;
    static constexpr int kToastSourceOrder = 1 << 20;

    static void Install(World& world);
    static void Uninstall();
};

}  // namespace Engine
