#include "engine/render/CanvasDrawList.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {

namespace {

struct SourceEntry {
    int id;
    int order;
    CanvasDrawList::Source source;
};

struct SourceRegistry : WorldSystem {
    std::vector<SourceEntry> entries;  // kept sorted by order, stable for ties
    int nextId = 1;
    CanvasDrawList lastFrame;
};

SourceRegistry& Registry() {
    return World::Running().Need<SourceRegistry>();
}

}  // namespace

CanvasQuad CanvasQuad::FromRect(const Rect& rect, const Rect& uv) {
    CanvasQuad quad;
    const glm::vec2 lo = rect.min, hi = rect.Max();
    quad.corners[0] = lo;
    quad.corners[1] = {hi.x, lo.y};
    quad.corners[2] = hi;
    quad.corners[3] = {lo.x, hi.y};
    const glm::vec2 uvLo = uv.min, uvHi = uv.Max();
    quad.uvs[0] = uvLo;
    quad.uvs[1] = {uvHi.x, uvLo.y};
    quad.uvs[2] = uvHi;
    quad.uvs[3] = {uvLo.x, uvHi.y};
    return quad;
}

void CanvasDrawList::AddRect(const Rect& rect, Color color, std::shared_ptr<Texture> texture, const Rect& uv,
                             std::optional<Rect> clip) {
    CanvasQuad quad = CanvasQuad::FromRect(rect, uv);
    quad.color = color;
    quad.texture = std::move(texture);
    quad.clip = clip;
    Add(std::move(quad));
}

int CanvasDrawList::AddSource(int order, Source source) {
    auto& registry = Registry();
    const int id = registry.nextId++;
    auto at = std::upper_bound(registry.entries.begin(), registry.entries.end(), order,
                               [](int o, const SourceEntry& e) { return o < e.order; });
    registry.entries.insert(at, SourceEntry{id, order, std::move(source)});
    return id;
}

void CanvasDrawList::RemoveSource(int id) {
    auto& entries = Registry().entries;
    std::erase_if(entries, [id](const SourceEntry& e) { return e.id == id; });
}

void CanvasDrawList::Collect(CanvasDrawList& list) {
    list.Clear();
    // A source may add or remove sources while it runs; walk a copy so that is safe.
    const std::vector<SourceEntry> snapshot = Registry().entries;
    for (const auto& entry : snapshot)
        if (entry.source) entry.source(list);
}

const CanvasDrawList& CanvasDrawList::LastFrame() {
    return Registry().lastFrame;
}

void CanvasDrawList::SetLastFrame(CanvasDrawList list) {
    Registry().lastFrame = std::move(list);
}

}  // namespace Engine
