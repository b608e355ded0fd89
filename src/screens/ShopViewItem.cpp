/*
 * Fills one carousel page with its block of skins, collecting the cells once and then reloading
 * them from the skin table on each update, with presses passed up to the page's owner.
 */
#include "screens/ShopViewItem.h"

#include <string>

#include "data/BallData.h"
#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/TorviGameData.h"
#include "screens/ShopCell.h"
#include "screens/ShopSkins.h"

void ShopViewItem::Init() {
    if (!shopCellArray.empty()) return;
    for (int i = 0; i < kCellsPerPage; ++i) {
        Engine::Transform* t = GetTransform()->Find("cell" + std::to_string(i));
        ShopCell* cell = t ? t->GetSceneObject()->GetComponent<ShopCell>() : nullptr;
        // A missing cell is stored as null so that position i still means cell i.
        shopCellArray.emplace_back(cell);
        if (cell)
            cell->onPress = [this](ShopCell& pressed) {
                if (onCellPress) onCellPress(pressed);
            };
    }
}

void ShopViewItem::UpdateItem(int32_t index) {
    LoopScrollViewItem::UpdateItem(index);
    GetSceneObject()->SetName("page" + std::to_string(index));  // the carousel keeps three pages
    Init();
    auto* data = TorviGame::GameData::Instance();
    // The stage skins are freed before the cells read their lock state.
    if (index == 0 && !data->profileList.empty())
        ShopSkins::FreeReachedStageSkins(data->profileList.front()->Stage());
    auto& balls = data->ballDataList;
    for (int i = 0; i < kCellsPerPage; ++i) {
        // Cell 3 of page 2 shows skin 35. Beyond the table's end a cell keeps its earlier content.
        const int skin = index * kCellsPerPage + i;
        ShopCell* cell = shopCellArray[i].Get();
        if (!cell || skin >= int(balls.size())) continue;
        cell->Init(skin, balls[skin]->Unlock() != 0, ShopSkins::SpriteOf(*balls[skin]));
    }
    if (onFilled) onFilled(*this);
}
