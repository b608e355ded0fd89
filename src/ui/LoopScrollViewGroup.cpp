/*
 * Pages through any number of entries with a fixed set of pooled items. Init computes the page
 * counts, fills `itemList` and lets UpdateAllItem assign entries and positions. A drag moves
 * `content`, its release picks a neighbouring page, and a tween carries `content` there;
 * FinishPageTurn then changes the index and lays the same items out again around the new page.
 * `status` goes ReadyToScroll, Scrolling, Slide, Stop and back, and a new drag is accepted only in
 * the first state.
 */
#include "ui/LoopScrollViewGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "framework/ResourceManager.h"
#include "ui/UIManager.h"

namespace TorviGame {

void LoopScrollViewGroup::Reflect(Engine::Reflector& r) {
    r.Field("groupCapacity", &LoopScrollViewGroup::groupCapacity);
    r.Field("groundCount", &LoopScrollViewGroup::groundCount);
    r.Field("vertical", &LoopScrollViewGroup::vertical);
    r.Field("slideSpeed", &LoopScrollViewGroup::slideSpeed);
    r.Field("content", &LoopScrollViewGroup::content);
    r.Field("hBlank", &LoopScrollViewGroup::hBlank);
    r.Field("vBlank", &LoopScrollViewGroup::vBlank);
    r.Field("itemTemplate", &LoopScrollViewGroup::itemTemplate);
    r.Field("itemScale", &LoopScrollViewGroup::itemScale);
}

void LoopScrollViewGroup::Init(int32_t totalCount_, int32_t index) {
    status = LoopScrollViewStatus::ReadyToScroll;
    Engine::Transform* viewRoot = UIManager::Instance()->Canvas();
    canvasScaler = viewRoot ? viewRoot->GetSceneObject()->GetComponent<Engine::Canvas>() : nullptr;
    if (!canvasScaler)  // outside the view stack's root: the canvas the carousel itself sits on
        if (Engine::Canvas* own = Engine::Canvas::Of(*GetSceneObject())) canvasScaler = own->RootCanvas();
    // Converts screen pixels to canvas units: reference width 1080 on a 1440 pixel screen gives
    // 0.75, so a 100 pixel drag moves 75 units.
    distanceScaler = ReferenceWidth() / static_cast<float>(std::max(Engine::Screen::Width(), 1));

    if (groupCapacity <= 0) {
        Engine::Log::Error("[LoopScrollViewGroup] " + Name() + " needs a groupCapacity above 0");
        totalCount_ = 0;
    }
    totalCount = std::max(totalCount_, 0);
    // Rounds up: 10 entries at 4 a page make 3 pages and a maxCount of 12, leaving slots 10 and 11
    // empty. A zero total skips the division, which also covers a groupCapacity of 0.
    groupCount = totalCount == 0 ? 0 : (totalCount + groupCapacity - 1) / groupCapacity;
    maxCount = groupCapacity * groupCount;
    // `index` is a page number, not an entry.
    currentGroupIndex = std::clamp(index, 0, std::max(groupCount - 1, 0));
    itemList.clear();
    // Without entries there is nothing to page through: no items, and turns keep page 0.
    if (vertical || groupCount == 0) return;
    if (!content || !itemTemplate) {
        Engine::Log::Error("[LoopScrollViewGroup] " + Name() + " needs its content and itemTemplate set");
        return;
    }

    const float width = ReferenceWidth();
    // Width 1080, hBlank 40 and 4 items a page give cells 250 wide.
    cellSize = {(width - 2 * hBlank) / static_cast<float>(groupCapacity), 0.0f};
    glm::vec3 at = content->LocalPosition();
    content->SetLocalPosition({-width / 2 - width * static_cast<float>(currentGroupIndex), at.y, 0.0f});

    const int32_t items = groupCapacity * groundCount;
    for (int32_t i = 0; i < items; ++i) {
        Engine::SceneObject* made = ResourceManager::Instance()->Get(itemTemplate, true, items);
        if (!made) return;
        auto* item = made->GetComponent<LoopScrollViewItem>();
        if (!item) {
            Engine::Log::Error("[LoopScrollViewGroup] the itemTemplate of " + Name() +
                               " carries no LoopScrollViewItem");
            // Not yet in itemList, so ClearAllItem could not return it later.
            ResourceManager::Instance()->ReturnObjectToPool(made);
            return;
        }
        Engine::Transform* t = made->GetTransform();
        t->SetParent(content.Get(), Engine::Transform::Keep::Local);
        itemList.emplace_back(item);
        // Scale and rotation are set outright because a pooled object can still have those of its
        // last use; UpdateAllItem sets the position.
        t->SetLocalScale(glm::vec3(itemScale));
        t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    UpdateAllItem();
}

// Call this before another Init when the items should go back to the pool, since Init only drops
// its references.
void LoopScrollViewGroup::ClearAllItem() {
    for (auto& item : itemList)
        if (item) ResourceManager::Instance()->ReturnObjectToPool(item->GetSceneObject());
    itemList.clear();
}

void LoopScrollViewGroup::UpdateAllItem() {
    if (maxCount == 0 || !content) return;
    const float width = ReferenceWidth();
    // With three pages kept the items show the previous, the current and the next page, wrapping.
    const int32_t first =
        currentGroupIndex == 0 ? maxCount - groupCapacity : groupCapacity * (currentGroupIndex - 1);
    for (int32_t i = 0; i < static_cast<int32_t>(itemList.size()); ++i) {
        LoopScrollViewItem* item = itemList[i].Get();
        if (!item) continue;
        // With 10 entries, 4 a page and page 0 current, `first` is 12 - 4 = 8, so twelve items
        // take entries 8 to 11 and then 0 to 7.
        int32_t entry = (i + first) % maxCount;
        // The empty slots of a partial last page are hidden; they still get a valid entry.
        bool empty = entry >= totalCount;
        item->GetSceneObject()->SetActive(!empty);
        item->UpdateItem(empty ? totalCount - 1 : entry);

        int32_t page = i / groupCapacity;
        int32_t slot = i % groupCapacity;
        // x is measured from this component, with the current page spanning 0 to `width`. Three
        // kept pages make groundCount / 2 = 1, the page that starts at the current entries. With
        // cells of 250 and hBlank 40, its first item sits at 165.
        float x = static_cast<float>(page - groundCount / 2) * width + hBlank +
                  cellSize.x * (static_cast<float>(slot) + 0.5f);
        glm::vec3 world = GetTransform()->TransformPoint({x, 0.0f, 0.0f});
        // Going through world space cancels wherever `content` has travelled, so it never has to
        // be moved back when the pages wrap.
        item->GetTransform()->SetLocalPosition(content->InverseTransformPoint(world));
    }
}

void LoopScrollViewGroup::OnBeginDrag(const Engine::PointerEventData& event) {
    if (status != LoopScrollViewStatus::ReadyToScroll) return;
    delta = event.delta * distanceScaler;
    status = LoopScrollViewStatus::Scrolling;
    if (content) scrollLastPosition = content->LocalPosition();
    if (beginScrollEvent) beginScrollEvent(delta);
}

void LoopScrollViewGroup::OnDrag(const Engine::PointerEventData& event) {
    delta = event.delta * distanceScaler;
}

void LoopScrollViewGroup::OnEndDrag(const Engine::PointerEventData& event) {
    if (status != LoopScrollViewStatus::Scrolling) return;
    delta = event.delta * distanceScaler;
    status = LoopScrollViewStatus::Slide;
    const glm::vec3 page{ReferenceWidth(), 0.0f, 0.0f};
    // A finger that moved right brings the previous page in from the left.
    scrollPositive = !(content && content->LocalPosition().x > scrollLastPosition.x);
    // There is no minimum distance. From -540 with width 1080, release at -400 targets 540 and
    // release at -700 targets -1620; a drag with no net movement also goes to the next page.
    scrollTargetPosition = scrollPositive ? scrollLastPosition - page : scrollLastPosition + page;
    if (endScrollEvent) endScrollEvent(delta);
}

void LoopScrollViewGroup::Update() {
    if (vertical || !content) return;
    if (status == LoopScrollViewStatus::Scrolling) {
        glm::vec3 at = content->LocalPosition();
        content->SetLocalPosition({at.x + delta.x, at.y, 0.0f});
    } else if (status == LoopScrollViewStatus::Slide) {
        StartPageTurn();
    }
}

void LoopScrollViewGroup::StartPageTurn() {
    // Set first, so the next Update does not start a second tween and drags are refused until the
    // turn ends.
    status = LoopScrollViewStatus::Stop;
    // Time follows the remaining distance: 920 units at slideSpeed 2000 take 0.46 seconds.
    // slideSpeed must be above 0.
    float seconds = std::abs(content->LocalPosition().x - scrollTargetPosition.x) / slideSpeed;
    Engine::Tweens::LocalMove(content.Get(), scrollTargetPosition, seconds)
        ->SetLink(this)
        ->OnComplete([this] { FinishPageTurn(); });
}

void LoopScrollViewGroup::FinishPageTurn() {
    // The index changes before the items are laid out, because UpdateAllItem derives its entries
    // from it. With 3 pages, forward from 2 gives 0 and back from 0 gives 2.
    if (groupCount > 0)
        currentGroupIndex = scrollPositive
                                ? (currentGroupIndex + 1) % groupCount
                                : (currentGroupIndex == 0 ? groupCount - 1 : currentGroupIndex - 1);
    UpdateAllItem();
    if (currentGroupIndexEvent) currentGroupIndexEvent(currentGroupIndex);
    // Comes last, so listeners of the index event run while new drags are still refused.
    status = LoopScrollViewStatus::ReadyToScroll;
}

float LoopScrollViewGroup::ReferenceWidth() const {
    return canvasScaler ? canvasScaler->referenceResolution.x : Engine::RectTransform::RootSize().x;
}

}  // namespace TorviGame
