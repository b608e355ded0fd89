#pragma once
// UiSystem: hooks the UI into the frame (see engine/core/World.h for the phases):
//   Input phase   the event system turns this frame's pointer into UI events (ray casting into the
//                 layout the last Render phase drew), then the toasts
//                 advance by the unscaled frame time. Install after the platform's input system
//                 (Platform::Start...), so the event system sees the frame's input.
//   Render phase  the canvases lay out and submit their graphics as a CanvasDrawList source of order
//                 kCanvasSourceOrder, and the toast as the source of order kToastSourceOrder, so it
//                 covers everything; other overlays pick orders in between.
// It is a system of the world: installing again replaces it, Uninstall (or the world's end) removes
// it with its draw-list sources.
#include <memory>

#include "engine/core/WorldSystem.h"

namespace Engine {

class CanvasFrame;
class World;

class UiSystem : public WorldSystem {
public:
    static constexpr int kCanvasSourceOrder = 0;
    static constexpr int kToastSourceOrder = 1 << 20;

    static void Install(World& world);
    static void Uninstall(World& world);

    UiSystem();
    ~UiSystem() override;
    void Run() override;

private:
    std::unique_ptr<CanvasFrame> drawn_;  // the layout last drawn, kept for the next ray casts
    int canvasSource_ = 0;
    int toastSource_ = 0;
};

}  // namespace Engine
