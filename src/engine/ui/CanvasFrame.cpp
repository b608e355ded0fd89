/*
 * Turns the canvas hierarchies into one flat list of graphics, which drawing reads forwards and
 * ray casts read backwards. Rebuild sorts the root canvases, takes the draw scale from the first,
 * then walks each tree, laying out a child just before descending into it and passing matrix, clip
 * and group state down by value. Graphics land in buckets, which are sorted and joined at the end.
 * Raycast, Submit and the position queries rely on the scale and layout Rebuild left behind, so it
 * must run first.
 */
#include "engine/ui/CanvasFrame.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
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

glm::vec2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float CanvasScale(const Canvas& canvas) {
    return Canvas::ComputeScaleFactor(ScreenSize(), canvas.referenceResolution, canvas.matchWidthOrHeight);
}

// Folds one group into the inherited state. ignoreParentGroups drops all gathered so far,
// including earlier groups on the same object. Inherited alpha 0.5 and a group alpha of 0.5 give
// 0.25, or 0.5 when the group ignores its parents.
GroupState Apply(const CanvasGroup& group, GroupState state) {
    if (!group.Enabled()) return state;
    if (group.ignoreParentGroups) state = GroupState{};
    state.alpha *= group.alpha;
    state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts;
    return state;
}

// The group state the groups above `object` (not on it) pass down to it.
GroupState GroupsAbove(const SceneObject& object) {
    const SceneObject* parent = object.Parent();
    if (!parent) return GroupState{};
    // The recursion reaches the top first, so groups apply from the outermost inwards and
    // ignoreParentGroups drops what lies above it, not below.
    GroupState state = GroupsAbove(*parent);
    for (const CanvasGroup* group : parent->GetComponents<CanvasGroup>()) state = Apply(*group, state);
    return state;
}

// Bounding box of the local rect `local` in draw space.
Rect DrawBounds(const Rect& local, const glm::mat4& toDraw) {
    // All four corners are needed because the matrix may rotate: a 10 x 4 rect turned by 90
    // degrees has bounds of 4 x 10.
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
    // Clamping to lo turns rects that do not overlap into an empty one instead of a negative size:
    // 0..10 and 20..30 give lo 20, hi 20, size 0.
    const glm::vec2 hi = glm::max(lo, glm::min(a.Max(), b.Max()));
    return Rect{lo, hi - lo};
}

// Root canvas local space -> draw space, given the draw space's scale factor.
glm::mat4 RootToDraw(const Canvas& root, const Rect& local, float drawScale) {
    // The translation acts first and moves the rect's lower-left corner to the origin; the scale
    // then converts units. With root scale 2, draw scale 1 and local.min (-270, -480), the local
    // point (0, 0) becomes (540, 960).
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

// Insertion sort: stable, and unlike std::stable_sort it needs no buffer from the heap.
template <class T, class Less>
void StableSort(std::vector<T>& items, Less less) {
    for (size_t i = 1; i < items.size(); ++i)
        for (size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
}

}  // namespace

struct CanvasFrame::Walk {
    CanvasFrame& frame;
    Rect rootRect;  // what rects under a plain transform are laid out in

    // Walks `object` (laid out already; `rect` is its local rect) and its active children; `bucket` is
    // where its graphics go unless it starts its own sorting.
    void Object(const SceneObject& object, const Rect& rect, const glm::mat4& toDraw,
                std::optional<Rect> clip, GroupState group, size_t bucket, bool isRoot);
};

// Hands out an index, not a reference, because a later emplace_back may move the buckets.
size_t CanvasFrame::AddBucket(int layer, int order) {
    if (bucketCount_ == buckets_.size()) buckets_.emplace_back();
    Bucket& bucket = buckets_[bucketCount_];
    bucket.layer = layer;
    bucket.order = order;
    bucket.entries.clear();
    return bucketCount_++;
}

void CanvasFrame::Walk::Object(const SceneObject& object, const Rect& rect, const glm::mat4& toDraw,
                               std::optional<Rect> clip, GroupState group, size_t bucket, bool isRoot) {
    // One pass over the components finds the object's canvas, mask, groups (applied in their order)
    // and graphics.
    const Mask* mask = nullptr;
    const Canvas* canvas = nullptr;
    std::vector<Graphic*>& graphics = frame.graphics_;
    // This scratch list is shared by the whole walk and each child clears it, so it must be used
    // up before the descent below.
    graphics.clear();
    for (const auto& owned : object.Components()) {
        Component* c = owned.get();
        if (c == object.GetTransform() || !c->Enabled() || c->IsDestroyRequested()) continue;
        const auto* part = dynamic_cast<const CanvasPart*>(c);
        if (!part) continue;
        // The static casts trust PartKind, so a component may report a kind only if it derives
        // from that type.
        switch (part->PartKind()) {
            case CanvasPartKind::Graphic:
                graphics.push_back(static_cast<Graphic*>(c));
                break;
            case CanvasPartKind::Mask:
                mask = static_cast<const Mask*>(c);
                break;
            case CanvasPartKind::Canvas:
                if (!canvas) canvas = static_cast<const Canvas*>(c);
                break;
            case CanvasPartKind::Group:
                group = Apply(*static_cast<const CanvasGroup*>(c), group);
                break;
        }
    }
    // The group state still carries over, so a faded parent also fades a nested canvas that sorts
    // on its own.
    if (!isRoot && canvas && canvas->overrideSorting) {
        // A nested canvas of its own order: a new run, and no masks of the parent apply.
        bucket = frame.AddBucket(canvas->SortingLayerIndex(), canvas->sortingOrder);
        clip.reset();
    }
    std::vector<Entry>& entries = frame.buckets_[bucket].entries;
    for (Graphic* graphic : graphics) {
        Entry& entry = entries.emplace_back();
        entry.graphic = graphic;
        entry.alive = graphic;
        // The clip still comes from the ancestors here: the object's own mask narrows it further
        // down, for the children.
        entry.placement = {toDraw, clip, group.alpha, object.GetRectTransform() ? rect : Rect{}};
        entry.drawn = !mask || mask->showMaskGraphic;
        entry.raycastable = graphic->raycastTarget && group.blocksRaycasts;
    }
    if (mask && object.GetRectTransform()) {
        const Rect bounds = DrawBounds(rect, toDraw);
        clip = clip ? Intersect(*clip, bounds) : bounds;
    }

    for (const Transform* childTransform : object.GetTransform()->Children()) {
        const SceneObject& child = *childTransform->GetSceneObject();
        if (!child.ActiveInHierarchy()) continue;
        RectTransform* childRect = child.GetRectTransform();
        // A RectTransform under a plain transform is laid out in the root's rect. ApplyLayout must
        // run before LocalMatrix is read below, so that the matrix reflects this pass's layout.
        const Rect laidOut =
            childRect ? childRect->ApplyLayout(object.GetRectTransform() ? rect : rootRect) : rootRect;
        Object(child, laidOut, toDraw * child.GetTransform()->LocalMatrix(), clip, group, bucket, false);
    }
}

CanvasFrame CanvasFrame::Build() {
    CanvasFrame frame;
    frame.Rebuild();
    return frame;
}

void CanvasFrame::Rebuild() {
    roots_.clear();
    for (Canvas* canvas : Canvas::AllEnabled())
        if (canvas->GetRectTransform() && canvas->IsRootCanvas()) roots_.push_back(canvas);
    StableSort(roots_, [](const Canvas* a, const Canvas* b) {
        const int la = a->SortingLayerIndex(), lb = b->SortingLayerIndex();
        return la != lb ? la < lb : a->sortingOrder < b->sortingOrder;
    });

    const glm::vec2 screen = ScreenSize();
    // The bottom-most root sets the draw scale; without roots, the default reference is fitted to
    // the width, so a 2160-pixel-wide screen gives 2.
    scaleFactor_ = roots_.empty() ? Canvas::ComputeScaleFactor(screen, kDefaultReference, 0.0f)
                                  : CanvasScale(*roots_.front());
    canvasSize_ = screen / scaleFactor_;

    bucketCount_ = 0;
    for (Canvas* root : roots_) {
        RectTransform& rect = *root->GetRectTransform();
        // Root rects are laid out inside the root size; each canvas sees the screen through its scaler.
        const glm::vec2 rootSize = screen / CanvasScale(*root);
        RectTransform::SetRootSize(rootSize);
        FillScreen(rect);
        const Rect local = rect.LocalRect();
        Walk walk{*this, Rect{-rootSize * 0.5f, rootSize}};
        const size_t bucket = AddBucket(root->SortingLayerIndex(), root->sortingOrder);
        walk.Object(*root->GetSceneObject(), local, RootToDraw(*root, local, scaleFactor_), std::nullopt,
                    GroupsAbove(*root->GetSceneObject()), bucket, true);
    }
    // The loop leaves the last root's size behind, so put back the one that matches scaleFactor_.
    RectTransform::SetRootSize(canvasSize_);

    bucketOrder_.clear();
    for (size_t i = 0; i < bucketCount_; ++i) bucketOrder_.push_back(i);
    // Ties keep creation order. A nested canvas gets its bucket after its parent's, so with equal
    // layer and order it draws over the whole parent run, later siblings included, but below a
    // later root that ties with it.
    StableSort(bucketOrder_, [this](size_t a, size_t b) {
        const Bucket &x = buckets_[a], &y = buckets_[b];
        return x.layer != y.layer ? x.layer < y.layer : x.order < y.order;
    });
    entries_.clear();
    for (size_t index : bucketOrder_)
        for (const Entry& entry : buckets_[index].entries) entries_.push_back(entry);
    builtIn_ = Time::FrameCount();
}

Graphic* CanvasFrame::Raycast(glm::vec2 screen) const {
    const glm::vec2 p = screen / scaleFactor_;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->raycastable || !it->alive || !it->graphic->IsActiveAndEnabled()) continue;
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
    // Unlike in Raycast, alive is not tested here, so the frame must have been built in the
    // current world frame.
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
    glm::mat4 m = RootToDraw(*root, root->GetRectTransform()->LocalRect(), scaleFactor_);
    // Multiplying from the root down repeats the walk's order. As there, the root's own
    // LocalMatrix is left out, so the root object itself gives plain RootToDraw.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) m = m * (*it)->GetTransform()->LocalMatrix();
    return m;
}

std::optional<glm::vec2> CanvasFrame::ScreenCentreOf(const SceneObject& object) const {
    const std::optional<glm::mat4> toDraw = ToDrawOf(object);
    if (!toDraw) return std::nullopt;
    // Multiplying by the scale undoes Raycast's division: with scale 2, draw point (270, 480) is
    // window pixel (540, 960).
    return ToDraw(*toDraw, object.GetRectTransform()->LocalRect().Center()) * scaleFactor_;
}

}  // namespace Engine
