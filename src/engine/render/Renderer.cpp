/*
 * Keeps one process-wide list of enabled renderers, which OnEnable and OnDisable edit and Active
 * filters into a fresh vector of raw pointers.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace Engine {

namespace {

std::vector<Ref<Renderer>>& Listed() {
    static std::vector<Ref<Renderer>> renderers;
    return renderers;
}

}  // namespace

void Renderer::OnEnable() {
    auto& listed = Listed();
    if (std::find(listed.begin(), listed.end(), this) == listed.end()) listed.emplace_back(this);
}

void Renderer::OnDisable() {
    std::erase_if(Listed(), [this](const Ref<Renderer>& r) { return !r || r.Get() == this; });
}

std::vector<Renderer*> Renderer::Active() {
    std::vector<Renderer*> out;
    auto& listed = Listed();
    // References whose object is gone are dropped first, so the loop below can dereference each
    // entry.
    std::erase_if(listed, [](const Ref<Renderer>& r) { return !r; });
    out.reserve(listed.size());
    for (auto& r : listed)
        if (r->IsActiveAndEnabled()) out.push_back(r.Get());
    return out;
}

}  // namespace Engine
