#pragma once
// RenderRegistry: what one world has to draw — its enabled cameras, renderers and directional lights
// (each enters in OnEnable and leaves in OnDisable), the ambient colour and the seeds handed to new
// particle systems. It belongs to the world (made on first use), so a new world starts empty.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/Color.h"
#include "engine/render/RenderQueue.h"

namespace Engine {

class Camera;
class Renderer;
class DirectionalLight;

class RenderRegistry : public WorldSystem {
public:
    // The registry of the running world.
    static RenderRegistry& Current();

    // Adds `item` to `list` once; removes it (and any dead entries).
    template <class T>
    static void Enlist(std::vector<Ref<T>>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.emplace_back(item);
    }
    template <class T>
    static void Delist(std::vector<Ref<T>>& list, T* item) {
        std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
    }

    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<DirectionalLight>> lights;
    Color ambient = LightSetup{}.ambient;
    // Each particle system gets its own reproducible seed, so runs of the same scene look the same.
    uint32_t nextParticleSeed = 12345;
};

}  // namespace Engine
