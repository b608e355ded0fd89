#include "engine/ui/CanvasFrame.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

namespace Engine {

namespace {

constexpr glm::vec2 kDefaultReference{1080.0f, 1920.0f};

struct GroupState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

// A run of graphics that sorts as one: a root canvas, or a nested canvas with overrideSorting.
struct Bucket {
    int layer = 0;
    int order = 0;
    std::vector<CanvasFrame::Entry> entries;
};

struct Walk {
    std::vector<Bucket> buckets;

    // Walks `object` (laid out already) and its active children; `bucket` is where its graphics go
    // unless it starts its own sorting.
    void Object(const SceneObject& object, const glm::mat4& toDraw, std::optional<Rect> clip,
                GroupState group, size_t bucket, bool isRoot);
};

glm::vec2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float CanvasScale(const Canvas& canvas) {
    return Canvas::ComputeScaleFactor(ScreenSize(), canvas.referenceResolution, canvas.matchWidthOrHeight);
}

GroupState Apply(const SceneObject& object, GroupState state) {
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) continue;
        if (group->ignoreParentGroups) state = GroupState{};
        state.alpha *= group->alpha;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    return state;
}

// Bounding box of the object's rect in draw space.
Rect DrawBounds(const RectTransform& rect, const glm::mat4& toDraw) {
    const Rect local = rect.LocalRect();
    const glm::vec2 corners[4] = {
        local.min, {local.Max().x, local.min.y}, local.Max(), {local.min.x, local.Max().y}};
    glm::vec2 lo = ToDraw(toDraw, corners[0]), hi = lo;
    for (const glm::vec2& c : corners) {
        const glm::vec2 p = ToDraw(toDraw, c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect{lo, hi - lo};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min);
    const glm::vec2 hi = glm::max(lo, glm::min(a.Max(), b.Max()));
    return Rect{lo, hi - lo};
}

// What an object contributes to the walk, found in one pass over its components.
struct ObjectParts {
    std::vector<Graphic*> graphics;
    const Mask* mask = nullptr;
    const Canvas* canvas = nullptr;
    bool hasGroup = false;
};

ObjectParts PartsOf(const SceneObject& object) {
    ObjectParts parts;
    for (const auto& owned : object.Components()) {
        Component* c = owned.get();
        if (c == object.GetTransform() || !c->Enabled() || c->IsDestroyRequested()) continue;
        const auto* part = dynamic_cast<const CanvasPart*>(c);
        if (!part) continue;
        switch (part->PartKind()) {
            case CanvasPartKind::Graphic:
                parts.graphics.push_back(static_cast<Graphic*>(c));
                break;
            case CanvasPartKind::Mask:
                parts.mask = static_cast<const Mask*>(c);
                break;
            case CanvasPartKind::Canvas:
                if (!parts.canvas) parts.canvas = static_cast<const Canvas*>(c);
                break;
            case CanvasPartKind::Group:
                parts.hasGroup = true;
                break;
        }
    }
    return parts;
}

void Walk::Object(const SceneObject& object, const glm::mat4& toDraw, std::optional<Rect> clip,
                  GroupState group, size_t bucket, bool isRoot) {
    const ObjectParts parts = PartsOf(object);
    if (!isRoot && parts.canvas && parts.canvas->overrideSorting) {
        // A nested canvas of its own order: a new run, and no masks of the parent apply.
        buckets.push_back(Bucket{parts.canvas->SortingLayerIndex(), parts.canvas->sortingOrder, {}});
        bucket = buckets.size() - 1;
        clip.reset();
    }
    if (parts.hasGroup) group = Apply(object, group);
    for (Graphic* graphic : parts.graphics) {
        CanvasFrame::Entry entry;
        entry.graphic = graphic;
        entry.placement = {toDraw, clip, group.alpha};
        entry.drawn = !parts.mask || parts.mask->showMaskGraphic;
        entry.raycastable = graphic->raycastTarget && group.blocksRaycasts;
        buckets[bucket].entries.push_back(std::move(entry));
    }
    if (parts.mask)
        if (const RectTransform* rect = object.GetRectTransform()) {
            const Rect bounds = DrawBounds(*rect, toDraw);
            clip = clip ? Intersect(*clip, bounds) : bounds;
        }

    for (const Transform* childTransform : object.GetTransform()->Children()) {
        const SceneObject& child = *childTransform->GetSceneObject();
        if (!child.ActiveInHierarchy()) continue;
        if (RectTransform* rect = child.GetRectTransform()) rect->ApplyLayout();
        Object(child, toDraw * child.GetTransform()->LocalMatrix(), clip, group, bucket, false);
    }
}

// The group state the groups above `object` (not on it) pass down to it.
GroupState GroupsAbove(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) chain.push_back(o);
    GroupState state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = Apply(**it, state);
    return state;
}

// Root canvas local space -> draw space, given the draw space's scale factor.
glm::mat4 RootToDraw(const Canvas& root, float drawScale) {
    const Rect local = root.GetRectTransform()->LocalRect();
    const float scale = CanvasScale(root) / drawScale;
    glm::mat4 m = glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f));
    return glm::translate(m, glm::vec3(-local.min, 0.0f));
}

// Keeps a root canvas's rect on the whole screen.
void FillScreen(RectTransform& rect) {
    rect.anchorMin = glm::vec2(0.0f);
    rect.anchorMax = glm::vec2(1.0f);
    rect.sizeDelta = glm::vec2(0.0f);
    rect.pivot = glm::vec2(0.5f);
    rect.SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace

CanvasFrame CanvasFrame::Build() {
    struct Root {
        Canvas* canvas;
        int layer;
    };
    std::vector<Root> roots;
    for (Canvas* canvas : Canvas::AllEnabled())
        if (canvas->GetRectTransform() && canvas->IsRootCanvas())
            roots.push_back({canvas, canvas->SortingLayerIndex()});
    std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });

    CanvasFrame frame;
    const glm::vec2 screen = ScreenSize();
    frame.scaleFactor_ = roots.empty() ? Canvas::ComputeScaleFactor(screen, kDefaultReference, 0.0f)
                                       : CanvasScale(*roots.front().canvas);
    frame.canvasSize_ = screen / frame.scaleFactor_;

    Walk walk;
    for (const Root& root : roots) {
        RectTransform& rect = *root.canvas->GetRectTransform();
        // Root rects are laid out inside the root size; each canvas sees the screen through its scaler.
        RectTransform::SetRootSize(screen / CanvasScale(*root.canvas));
        FillScreen(rect);
        walk.buckets.push_back(Bucket{root.layer, root.canvas->sortingOrder, {}});
        walk.Object(*root.canvas->GetSceneObject(), RootToDraw(*root.canvas, frame.scaleFactor_),
                    std::nullopt, GroupsAbove(*root.canvas->GetSceneObject()), walk.buckets.size() - 1, true);
    }
    RectTransform::SetRootSize(frame.canvasSize_);

    std::stable_sort(walk.buckets.begin(), walk.buckets.end(), [](const Bucket& a, const Bucket& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.order < b.order;
    });
    for (Bucket& bucket : walk.buckets)
        for (Entry& entry : bucket.entries) frame.entries_.push_back(std::move(entry));
    return frame;
}

Graphic* CanvasFrame::Raycast(glm::vec2 screen) const {
    const glm::vec2 p = screen / scaleFactor_;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->raycastable) continue;
        const GraphicPlacement& at = it->placement;
        if (at.clip && !at.clip->Contains(p)) continue;
        const std::optional<glm::vec2> local = FromDraw(at.toDraw, p);
        if (local && it->graphic->Raycast(*local)) return it->graphic;
    }
    return nullptr;
}

void CanvasFrame::Submit(CanvasDrawList& list) const {
    list.scaleFactor = scaleFactor_;
    list.canvasSize = canvasSize_;
    for (const Entry& entry : entries_)
        if (entry.drawn) entry.graphic->Submit(list, entry.placement);
}

std::optional<glm::mat4> CanvasFrame::ToDrawOf(const SceneObject& object) const {
    Canvas* canvas = Canvas::Of(object);
    if (!canvas || !object.GetRectTransform()) return std::nullopt;
    const Canvas* root = canvas->RootCanvas();
    if (!root->GetRectTransform()) return std::nullopt;
    std::vector<const SceneObject*> chain;  // object up to, not including, the root canvas's object
    for (const SceneObject* o = &object; o != root->GetSceneObject(); o = o->Parent()) chain.push_back(o);
    glm::mat4 m = RootToDraw(*root, scaleFactor_);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) m = m * (*it)->GetTransform()->LocalMatrix();
    return m;
}

std::optional<glm::vec2> CanvasFrame::ScreenCentreOf(const SceneObject& object) const {
    const std::optional<glm::mat4> toDraw = ToDrawOf(object);
    if (!toDraw) return std::nullopt;
    return ToDraw(*toDraw, object.GetRectTransform()->LocalRect().Center()) * scaleFactor_;
}

}  // namespace Engine
