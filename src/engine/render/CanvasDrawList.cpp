#include "engine/render/CanvasDrawList.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {

namespace {

struct SourceEntry {
    int id;
    int order;
    CanvasDrawList::Source source;
    bool removed = false;  // removed while the sources were being called; erased afterwards
};

struct SourceRegistry : WorldSystem {
    std::vector<SourceEntry> entries;  // kept sorted by order, stable for ties
    // While Collect walks `entries` they stay put: sources added meanwhile wait here.
    bool collecting = false;
    std::vector<SourceEntry> added;
    int nextId = 1;
    CanvasDrawList lastFrame;

    void Insert(SourceEntry entry) {
        auto at = std::upper_bound(entries.begin(), entries.end(), entry.order,
                                   [](int o, const SourceEntry& e) { return o < e.order; });
        entries.insert(at, std::move(entry));
    }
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

CanvasItem& CanvasDrawList::NextSlot() {
    if (used_ == items_.size()) items_.emplace_back();
    return items_[used_++];
}

void CanvasDrawList::Add(CanvasQuad quad) {
    NextSlot() = std::move(quad);
}

void CanvasDrawList::Add(CanvasText text) {
    NextSlot() = std::move(text);
}

CanvasText& CanvasDrawList::AddText(std::string_view text) {
    CanvasItem& slot = NextSlot();
    std::string kept;
    if (auto* old = std::get_if<CanvasText>(&slot)) kept = std::move(old->text);
    CanvasText& item = slot.emplace<CanvasText>();
    item.text = std::move(kept);
    item.text.assign(text);
    return item;
}

void CanvasDrawList::Clear() {
    for (size_t i = 0; i < used_; ++i)
        if (auto* quad = std::get_if<CanvasQuad>(&items_[i])) quad->texture.reset();
    used_ = 0;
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
    SourceEntry entry{id, order, std::move(source)};
    if (registry.collecting)
        registry.added.push_back(std::move(entry));
    else
        registry.Insert(std::move(entry));
    return id;
}

void CanvasDrawList::RemoveSource(int id) {
    auto& registry = Registry();
    const auto matches = [id](const SourceEntry& e) { return e.id == id; };
    std::erase_if(registry.added, matches);
    if (!registry.collecting) {
        std::erase_if(registry.entries, matches);
        return;
    }
    for (auto& entry : registry.entries)
        if (matches(entry)) entry.removed = true;
}

void CanvasDrawList::Collect(CanvasDrawList& list) {
    list.Clear();
    // A source may add or remove sources while it runs. The entries are walked in place (no copy of
    // the callables): removals only mark them and additions wait until the walk is over. A source
    // removed during the walk is not called any more.
    auto& registry = Registry();
    registry.collecting = true;
    for (const auto& entry : registry.entries)
        if (!entry.removed && entry.source) entry.source(list);
    registry.collecting = false;
    std::erase_if(registry.entries, [](const SourceEntry& e) { return e.removed; });
    for (auto& entry : registry.added) registry.Insert(std::move(entry));
    registry.added.clear();
}

const CanvasDrawList& CanvasDrawList::LastFrame() {
    return Registry().lastFrame;
}

void CanvasDrawList::KeepAsLastFrame(CanvasDrawList& list) {
    std::swap(Registry().lastFrame, list);
    list.Clear();
}

}  // namespace Engine
