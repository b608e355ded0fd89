/*
 * Keeps the world's list of renderers in step with enabling and disabling, and filters it on
 * request down to those that are active at that moment.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {

RenderRegistry& RenderRegistry::Current() {
    return World::Running().Need<RenderRegistry>();
}

void Renderer::OnEnable() {
    RenderRegistry::Enlist(RenderRegistry::Current().renderers, this);
}

void Renderer::OnDisable() {
    RenderRegistry::Delist(RenderRegistry::Current().renderers, this);
}

std::vector<Renderer*> Renderer::Active() {
    std::vector<Renderer*> out;
    CollectActive(out);
    return out;
}

void Renderer::CollectActive(std::vector<Renderer*>& out) {
    out.clear();
    auto& listed = RenderRegistry::Current().renderers;
    // A Ref tests false once its renderer is gone, so such entries must leave before the loop
    // below dereferences them.
    std::erase_if(listed, [](const Ref<Renderer>& r) { return !r; });
    for (auto& r : listed)
        if (r->IsActiveAndEnabled()) out.push_back(r.Get());
}

}  // namespace Engine
