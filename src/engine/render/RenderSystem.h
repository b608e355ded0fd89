#pragma once
// RenderSystem: the Render phase of the frame (see engine/core/World.h). Each frame it builds one
// CameraPass per active camera from the active renderers, sorts the transparent draws (sortingOrder,
// then back to front), lets the canvas sources fill the CanvasDrawList and hands everything to the
// installed backend. Windowed runs install the OpenGL backend, headless runs the null one
// (engine/platform/Platform.h does both).
#include <memory>

#include "engine/render/RenderBackend.h"

namespace Engine {

class World;

struct RenderStats {
    int cameras = 0;
    int meshDraws = 0;      // opaque and transparent meshes over all cameras
    int geometryDraws = 0;  // sprites, particle systems and trails over all cameras
    int canvasItems = 0;
};

class RenderSystem {
public:
    // Adds the render system to `world` with `backend` (replacing an earlier installation).
    static void Install(World& world, std::unique_ptr<RenderBackend> backend);
    // Removes the system and releases the backend (and with it the GPU objects it made).
    static void Uninstall();
    static RenderBackend* Backend();

    // Draws one frame now (what the system does in the Render phase; tests and benchmarks call it).
    static void RenderFrame();
    static const RenderStats& LastStats();
};

}  // namespace Engine
