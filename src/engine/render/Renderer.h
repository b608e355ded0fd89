#pragma once
// Renderer: the base of every component that draws in the world (meshes, sprites, particles,
// trails). While active and enabled it is listed for the render system, which asks it each frame to
// add its draws to every camera's queue. Its world bounds are computed from the transform alone, so
// gameplay can use them in headless runs too. Lifecycle: see engine/core/Component.h; subclasses
// that override OnEnable/OnDisable must call the Renderer versions.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"

namespace Engine {

struct CameraPass;

class Renderer : public Component {
public:
    int sortingOrder = 0;  // transparent draws of lower order go first (behind)

    // The box around everything it draws, in world units; a zero box at the object's position when
    // it has nothing to draw.
    virtual Bounds WorldBounds() const = 0;
    // Adds this frame's draws for one camera.
    virtual void Submit(CameraPass& pass) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Every active and enabled renderer, in the order they were enabled.
    static std::vector<Renderer*> Active();
    // The same into `out` (cleared first; its capacity is kept, so a steady frame allocates nothing).
    static void CollectActive(std::vector<Renderer*>& out);
};

}  // namespace Engine
