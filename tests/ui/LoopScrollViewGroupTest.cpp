/*
 * Feeds made-up drags to the scroll group and checks which entries its slots show, where the
 * content and the items sit, and how items return to their pool. The group keeps three pages of
 * slots however many entries there are, and the middle one is on screen. Build sets the page size
 * and calls Init; Swipe then plays a begin, a drag, a frame and an end, and lets time pass until
 * the page has turned. Page turns reach the tests through currentGroupIndexEvent, which fills the
 * turns list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "framework/ResourceManager.h"
#include "ui/LoopScrollViewGroup.h"
#include "ui/ViewFixture.h"

using namespace TorviGame;
using namespace views_test;

namespace {

constexpr float kWidth = 1080;  // reference width of the view root's canvas

// Adds nothing to the base item. It exists so that the type name "Card" in the item template
// stands for a real component, and it has to be registered before items are built.
class Card : public LoopScrollViewItem {
public:
    static void Reflect(Engine::Reflector& r) { LoopScrollViewItem::Reflect(r); }
};

// "-" for a hidden slot, else the entry shown.
using Shown = std::vector<std::string>;

class LoopScrollViewGroupTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        runtime->Types().Add<Card>("Card");
        Engine::Screen::SetSize(540, 960);  // half the reference width: drags count double

        Engine::SceneObject* viewport =
            Engine::SceneObject::Create("viewport", Root(), Engine::TransformKind::Rect);
        viewport->GetTransform()->SetLocalPosition({-kWidth / 2, 0, 0});  // its origin at the left edge
        Engine::SceneObject* content =
            Engine::SceneObject::Create("content", viewport->GetTransform(), Engine::TransformKind::Rect);
        group = viewport->AddComponent<LoopScrollViewGroup>();
        group->content = content->GetRectTransform();
        group->hBlank = 30;
        group->itemScale = 0.8f;
        group->itemTemplate = Engine::Template::Parse(
            R"({ "name": "Card", "rect": { "size": [300, 400] }, "components": [ { "type": "Card" } ] })",
            "test/Card");
        group->currentGroupIndexEvent = [this](int32_t page) { turns.push_back(page); };
    }

    // The capacity has to be set before Init, which divides the entries into pages with it: 12
    // entries by 3 give 4 pages, and 10 by 3 also give 4, the last one partly filled.
    void Build(int32_t total, int32_t capacity, int32_t index = 0) {
        group->groupCapacity = capacity;
        group->Init(total, index);
    }
    // A whole swipe by `dx` window pixels, played to the end of the page turn.
    void Swipe(float dx) {
        Engine::PointerEventData drag;
        drag.delta = {dx, 0};
        group->OnBeginDrag(drag);
        group->OnDrag(drag);
        // The content moves in frames and not inside the event calls, so one frame has to pass
        // before the drag ends.
        Step();
        group->OnEndDrag(drag);
        // One second is enough for the turn to finish; until then the group ignores new drags.
        Advance(1.0f);
    }
    Shown Items(size_t from, size_t count) const {
        Shown shown;
        for (size_t i = from; i < from + count; ++i) {
            // Visibility is read from the object and not from the id, because a hidden slot still
            // carries an id.
            auto* item = group->ItemList()[i].Get();
            shown.push_back(item->GetSceneObject()->ActiveSelf() ? std::to_string(item->Id()) : "-");
        }
        return shown;
    }
    // The page in the middle of the three kept, which is the one on screen.
    Shown CurrentPage() const { return Items(group->groupCapacity, group->groupCapacity); }

    LoopScrollViewGroup* group = nullptr;
    std::vector<int32_t> turns;
};

}  // namespace

TEST_F(LoopScrollViewGroupTest, KeepsThreePagesOfItemsAroundTheCurrentOneWrappingAtTheEnds) {
    Build(12, 3);
    EXPECT_EQ(group->GroupCount(), 4);
    EXPECT_EQ(group->maxCount, 12);
    ASSERT_EQ(group->ItemList().size(), 9u);
    // Page 0 is in the middle, so the slots before it hold the last page, 9 to 11, and the slots
    // after it hold page 1.
    EXPECT_EQ(Items(0, 9), (Shown{"9", "10", "11", "0", "1", "2", "3", "4", "5"}));
    EXPECT_FLOAT_EQ(group->content->LocalPosition().x, -kWidth / 2);
    for (auto& item : group->ItemList()) {
        EXPECT_EQ(item->GetTransform()->Parent(), group->content.Get());
        EXPECT_FLOAT_EQ(item->GetTransform()->LocalScale().x, 0.8f);
    }
}

TEST_F(LoopScrollViewGroupTest, EachSwipeTurnsOnePageAndWrapsAround) {
    struct Case {
        int32_t total, capacity, start;
        float swipe;  // window pixels: > 0 the finger moves right
        int32_t page;
        Shown shown;
    };
    const Case cases[] = {
        {12, 3, 0, +30, 3, {"9", "10", "11"}},  // right from the first page: the last one
        {12, 3, 0, -30, 1, {"3", "4", "5"}},
        {12, 3, 3, -30, 0, {"0", "1", "2"}},  // left from the last page: the first one
        {12, 3, 2, +1, 1, {"3", "4", "5"}},   // however short the drag
        {10, 3, 0, +30, 3, {"9", "-", "-"}},  // partial last page: empty slots hidden
        {3, 3, 0, -30, 0, {"0", "1", "2"}},   // a single page comes back to itself
        {3, 3, 0, +30, 0, {"0", "1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + "/" + std::to_string(c.capacity) + " from " +
                     std::to_string(c.start) + " by " + std::to_string(c.swipe));
        // Hands back the items of the previous case, so each case starts from an empty group.
        group->ClearAllItem();
        Build(c.total, c.capacity, c.start);
        // Cleared after Build, so only the swipe's own report is compared.
        turns.clear();
        float before = group->content->LocalPosition().x;
        Swipe(c.swipe);
        EXPECT_EQ(group->CurrentGroupIndex(), c.page);
        EXPECT_EQ(turns, std::vector<int32_t>{c.page});
        EXPECT_EQ(CurrentPage(), c.shown);
        // Wrapping moves the content one page too: from page 0 to page 3 it goes +1080, not -3240.
        // After a swipe the content position therefore no longer tells the page number.
        EXPECT_FLOAT_EQ(group->content->LocalPosition().x, before + (c.swipe > 0 ? kWidth : -kWidth))
            << "the content moved one page width";
        EXPECT_EQ(group->status, LoopScrollViewStatus::ReadyToScroll);
    }
}

TEST_F(LoopScrollViewGroupTest, PartialLastPageHidesItsEmptySlotsButTellsThemTheLastEntry) {
    // Page 3 starts at entry 3 x 3 = 9, and entries 10 and 11 do not exist. Slots 4 and 5 are the
    // empty ones of the middle page, and their id is held at the last entry, 9.
    Build(10, 3, 3);
    EXPECT_EQ(group->GroupCount(), 4);
    EXPECT_EQ(CurrentPage(), (Shown{"9", "-", "-"}));
    EXPECT_EQ(group->ItemList()[4]->Id(), 9);
    EXPECT_EQ(group->ItemList()[5]->Id(), 9);
}

TEST_F(LoopScrollViewGroupTest, TheStartPageIsClampedToThePagesThereAre) {
    struct Case {
        int32_t index, page;
    };
    for (const Case& c : {Case{7, 3}, Case{4, 3}, Case{-2, 0}, Case{2, 2}}) {
        group->ClearAllItem();
        Build(12, 3, c.index);
        EXPECT_EQ(group->CurrentGroupIndex(), c.page) << c.index;
        // A fresh build places the content by page: page 3 gives -540 - 3 x 1080 = -3780.
        EXPECT_FLOAT_EQ(group->content->LocalPosition().x, -kWidth / 2 - kWidth * c.page);
    }
}

TEST_F(LoopScrollViewGroupTest, ItemsArePlacedRelativeToTheViewportWhateverTheContentOffset) {
    Build(12, 3);
    // Two swipes shift the content by two pages, so items placed relative to the content's origin
    // would miss the positions expected below.
    Swipe(-30);
    Swipe(-30);
    const float cell = (kWidth - 2 * 30) / 3;
    for (int i = 0; i < 9; ++i) {
        glm::vec3 world = group->ItemList()[i]->GetTransform()->Position();
        glm::vec3 inViewport = group->GetTransform()->InverseTransformPoint(world);
        // The cell is (1080 - 60) / 3 = 340 wide. Item 0 is on the page to the left, at -1080 + 30
        // + 170 = -880; item 4 is the middle one on screen, at 30 + 340 x 1.5 = 540.
        float expected = (i / 3 - 1) * kWidth + 30 + cell * (i % 3 + 0.5f);
        EXPECT_NEAR(inViewport.x, expected, 0.01f) << "item " << i;
        EXPECT_NEAR(inViewport.y, 0, 0.01f) << "item " << i;
    }
}

TEST_F(LoopScrollViewGroupTest, DragsMoveTheContentInReferencePixelsAndWaitForTheTurnInProgress) {
    Build(12, 3);
    std::vector<glm::vec2> begins, ends;
    group->beginScrollEvent = [&](glm::vec2 d) { begins.push_back(d); };
    group->endScrollEvent = [&](glm::vec2 d) { ends.push_back(d); };
    Engine::PointerEventData drag;
    drag.delta = {-10, 0};
    group->OnBeginDrag(drag);
    EXPECT_EQ(group->status, LoopScrollViewStatus::Scrolling);
    // No OnDrag is sent: while the group is Scrolling, it applies the last delta again on each
    // frame.
    Step(2);
    EXPECT_FLOAT_EQ(group->content->LocalPosition().x, -kWidth / 2 - 40) << "2 frames x 10 px x 2";
    group->OnEndDrag(drag);
    // The end of the drag only marks the slide; the next frame starts the turn and sets Stop,
    // which lasts until the page has arrived.
    EXPECT_EQ(group->status, LoopScrollViewStatus::Slide);
    Step();
    EXPECT_EQ(group->status, LoopScrollViewStatus::Stop);

    group->OnBeginDrag(drag);  // ignored while the page turns
    group->OnEndDrag(drag);
    Advance(1.0f);
    EXPECT_EQ(turns, std::vector<int32_t>{1});
    // One entry in each list shows that the ignored begin and end raised no event either. The
    // events carry the delta in reference pixels, -10 x 2 = -20.
    EXPECT_EQ(begins, std::vector<glm::vec2>{glm::vec2(-20, 0)});
    EXPECT_EQ(ends, std::vector<glm::vec2>{glm::vec2(-20, 0)});
    group->OnEndDrag(drag);
    EXPECT_EQ(group->status, LoopScrollViewStatus::ReadyToScroll) << "an end without a begin is ignored";
}

TEST_F(LoopScrollViewGroupTest, ItemsComeFromThePoolAndGoBackToIt) {
    Build(12, 3);
    Pool* pool = ResourceManager::Instance()->FindPool("Card");
    ASSERT_NE(pool, nullptr);
    // Three pages of 3 slots; entries beyond the slots take nothing from the pool.
    EXPECT_EQ(pool->objectsInUse, 9);
    group->ClearAllItem();
    EXPECT_TRUE(group->ItemList().empty());
    EXPECT_EQ(pool->objectsInUse, 0);
    // 6 entries by 2 make 3 pages, so the three kept pages need 3 x 2 = 6 slots.
    Build(6, 2);
    EXPECT_EQ(group->ItemList().size(), 6u);
    EXPECT_EQ(pool->objectsInUse, 6) << "rebuilt from the same pool";
}

TEST_F(LoopScrollViewGroupTest, NoEntriesOrAVerticalGroupBuildNoItems) {
    Build(0, 3);
    EXPECT_TRUE(group->ItemList().empty());
    EXPECT_EQ(group->GroupCount(), 0);
    // With no pages there is nothing to wrap around, and the swipe has to leave the index at 0.
    Swipe(-30);
    EXPECT_EQ(group->CurrentGroupIndex(), 0);

    group->vertical = true;
    Build(12, 3);
    EXPECT_TRUE(group->ItemList().empty());
    // The page count is still worked out for a vertical group; just the items are left out.
    EXPECT_EQ(group->GroupCount(), 4);
}
