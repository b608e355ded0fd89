#pragma once
// SpinCardItem: one page of the hub's home-spin carousel. It shows a card of the hub's offer (art,
// goal symbol, prize) and opens the home-spin reels for that card when pressed.
// Children: "goal/icon", "goal/win_text", "goal/token_obj", "goal/money_obj"; its own Image is the
// card art and its own Button opens the reels.
//
// Lifetime: pooled by the carousel (ui/LoopScrollViewGroup.h), which tells it which entry to show.
#include "engine/core/Ref.h"
#include "ui/LoopScrollViewItem.h"

namespace Engine {
class Image;
class Text;
class Transform;
}  // namespace Engine
class GlimHomeSpinData;

class SpinCardItem : public TorviGame::LoopScrollViewItem {
public:
    static void Reflect(Engine::Reflector& r) { LoopScrollViewItem::Reflect(r); }

    void Init() override;
    void UpdateItem(int32_t index) override;
    void OnCardClick();
    const GlimHomeSpinData* Row() const { return lssd; }

private:
    void FindParts();

    Engine::Ref<Engine::Image> iconImage, targetImage;
    Engine::Ref<Engine::Text> winText;
    Engine::Ref<Engine::Transform> tokenObj, moneyObj;
    GlimHomeSpinData* lssd = nullptr;
    bool found = false;
};
