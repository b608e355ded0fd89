#pragma once
// LoopScrollViewGroup: a horizontal carousel that turns one page per swipe and wraps around at both
// ends. Entries are grouped in pages of groupCapacity items; only groundCount pages of item objects
// exist (by default the previous, the current and the next page). After each turn the items are
// given entries again and laid out around the viewport, so a long list needs few objects.
//
// Status: ReadyToScroll -> (drag begins) Scrolling -> (drag ends) Slide -> (next frame, the turn
// animation starts) Stop -> (animation over: page index changed, items updated) ReadyToScroll.
// Drags that begin while a turn is under way are ignored. Any drag, however short, turns one page.
//
// Units: reference pixels of the view root's canvas, W being its reference width; item positions
// are in the space of the carousel's own object (the viewport), whatever the content's offset.
// Items come from the object pool (framework/ResourceManager.h) and go back to it in ClearAllItem.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "ui/LoopScrollViewItem.h"

namespace Engine {
class Canvas;
class Template;
}  // namespace Engine

namespace TorviGame {

enum class LoopScrollViewStatus { ReadyToScroll = 0, Scrolling = 1, Slide = 2, Stop = 3 };

class LoopScrollViewGroup : public Engine::Component,
                            public Engine::IBeginDragHandler,
                            public Engine::IDragHandler,
                            public Engine::IEndDragHandler {
public:
    // --- set by the owner (callbacks) and the template (the rest) --------------------------------
    std::function<void(glm::vec2)> beginScrollEvent;      // drag started, with the scaled delta
    std::function<void(glm::vec2)> endScrollEvent;        // drag ended, with the scaled delta
    std::function<void(int32_t)> currentGroupIndexEvent;  // after each page turn, the new page
    int32_t groupCapacity = 1;                            // items per page
    int32_t groundCount = 3;                              // pages of item objects kept
    bool vertical = false;                                // unsupported: a vertical group stays empty
    float slideSpeed = 2500.0f;                           // page-turn speed, reference pixels per second
    Engine::Ref<Engine::RectTransform> content;           // the moving container of the items
    float hBlank = 0.0f;                                  // left and right margin inside a page
    float vBlank = 0.0f;                                  // not used
    std::shared_ptr<Engine::Template> itemTemplate;       // must carry a LoopScrollViewItem
    float itemScale = 1.0f;

    static void Reflect(Engine::Reflector& r);

    // --- state ----------------------------------------------------------------------------------
    std::vector<Engine::Ref<LoopScrollViewItem>> itemList;  // live items, in creation order
    int32_t totalCount = 0;
    int32_t groupCount = 0;  // pages: totalCount / groupCapacity, rounded up
    int32_t maxCount = 0;    // groupCapacity * groupCount
    glm::vec2 cellSize{0.0f};
    glm::vec3 scrollLastPosition{0.0f};    // content position when the drag began
    glm::vec3 scrollTargetPosition{0.0f};  // where the running turn ends
    LoopScrollViewStatus status = LoopScrollViewStatus::ReadyToScroll;
    glm::vec2 delta{0.0f};  // latest drag movement, reference pixels
    Engine::Ref<Engine::Canvas> canvasScaler;
    int32_t currentGroupIndex = 0;
    bool scrollPositive = false;  // the running turn goes to the next page
    float distanceScaler = 1.0f;  // W / screen width: window pixels to reference pixels

    const std::vector<Engine::Ref<LoopScrollViewItem>>& ItemList() const { return itemList; }
    int32_t GroupCount() const { return groupCount; }
    int32_t CurrentGroupIndex() const { return currentGroupIndex; }

    // Builds the carousel for `totalCount` entries showing page `index` (clamped to the pages there
    // are). Call ClearAllItem first when rebuilding one that was built before.
    void Init(int32_t totalCount, int32_t index = 0);
    // Returns every item to the object pool and empties itemList.
    void ClearAllItem();
    // Gives every item its entry for currentGroupIndex and places it.
    void UpdateAllItem();

    void OnBeginDrag(const Engine::PointerEventData& event) override;
    void OnDrag(const Engine::PointerEventData& event) override;
    void OnEndDrag(const Engine::PointerEventData& event) override;
    void Update() override;

private:
    float ReferenceWidth() const;
    void StartPageTurn();
    void FinishPageTurn();
};

}  // namespace TorviGame
