#pragma once
// ShopViewItem: one page of the shop's carousel: 16 cells in child order ("cell0" ... "cell15").
// Showing page 0 first frees every stage skin of the second block whose stage the player reached.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/LoopScrollViewItem.h"

class ShopCell;

class ShopViewItem : public TorviGame::LoopScrollViewItem {
public:
    static constexpr int kCellsPerPage = 16;

    static void Reflect(Engine::Reflector& r) { LoopScrollViewItem::Reflect(r); }

    void Init() override;
    void UpdateItem(int32_t index) override;
    const std::vector<Engine::Ref<ShopCell>>& Cells() const { return shopCellArray; }

    std::function<void(ShopCell&)> onCellPress;
    // Runs after the page was filled (the shop moves its frame and check mark again).
    std::function<void(ShopViewItem&)> onFilled;

private:
    std::vector<Engine::Ref<ShopCell>> shopCellArray;
};
