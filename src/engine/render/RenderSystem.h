#pragma once
// RenderSystem: the Render phase of the frame (see engine/core/World.h). Each frame it builds one
// CameraPass per active camera from the active renderers (one kept pass refilled per camera, so a
// steady frame allocates nothing), sorts the transparent draws (sortingOrder,
// then back to front), lets the canvas sources fill the CanvasDrawList and hands everything to the
// installed backend. Meshes wholly outside a camera's view are left out of its pass and the opaque
// ones are drawn nearest first. Windowed runs install the OpenGL backend, headless runs the null one
// (engine/platform/Platform.h does both). The system belongs to its world: it goes, and with it the
// backend's GPU objects, when it is uninstalled or the world is destroyed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQueue.h"

namespace Engine {

class Camera;
class Renderer;
class World;

struct RenderStats {
    int cameras = 0;
    int meshDraws = 0;      // opaque and transparent meshes over all cameras
    int geometryDraws = 0;  // sprites, particle systems and trails over all cameras
    int canvasItems = 0;
};

class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

    // Adds the render system to `world` with `backend` (replacing an earlier installation).
    static void Install(World& world, std::unique_ptr<RenderBackend> backend);
    // Removes the system from `world` and releases the backend (and with it the GPU objects it made).
    static void Uninstall(World& world);
    // The backend of the running world's render system, or nullptr.
    static RenderBackend* Backend();

    // Draws one frame of the running world now (what the system does in the Render phase; tests and
    // benchmarks call it).
    static void RenderFrame();
    // What the last frame of the running world drew.
    static const RenderStats& LastStats();

    void Run() override { Draw(); }

private:
    struct SortKey {
        int sortingOrder;
        float depth;
        uint32_t filed;
    };

    void Draw();
    void SortOpaque(CameraPass& pass);
    void SortTransparent(CameraPass& pass);

    std::unique_ptr<RenderBackend> backend_;
    RenderStats stats_;
    // Kept between frames for their capacity.
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    CameraPass pass_;
    std::vector<SortKey> sortKeys_;
    std::vector<TransparentDraw> sorted_;
    std::vector<MeshDraw> sortedOpaque_;
    CanvasDrawList canvas_;
};

}  // namespace Engine
