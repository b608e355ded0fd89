/*
 * Turns the skin table and the player's stored choice into answers for the shop, reading ids and
 * stages from text and falling back to skin 0, stage 0 or a null picture when data is missing.
 */
#include "screens/ShopSkins.h"

#include <charconv>

#include "data/BallData.h"
#include "data/GameData.h"
#include "data/Profile.h"
#include "framework/TorviGameData.h"

namespace ShopSkins {
namespace {
// The second page at 16 cells each; keep it in step with ShopViewItem::kCellsPerPage.
constexpr int kStagePageFirst = 16, kStagePageLast = 31;

// Accepts the text only when it is a number to its last character: "12a" stops at the "a" and
// fails, as do empty and overflowing texts. Callers must go by the result, since "12a" still
// writes 12.
bool ParseInt(const std::string& text, int32_t& out) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end && !text.empty();
}
}  // namespace

int IndexOf(const std::string& ballId) {
    int32_t index = -1;
    const auto& balls = TorviGame::GameData::Instance()->ballDataList;
    if (!ParseInt(ballId, index) || index < 0 || index >= int(balls.size())) return -1;
    return index;
}

int CurrentIndex() {
    const auto& profiles = TorviGame::GameData::Instance()->profileList;
    const int index = profiles.empty() ? -1 : IndexOf(profiles.front()->BallId());
    return index < 0 ? 0 : index;
}

BallData* Current() {
    auto& balls = TorviGame::GameData::Instance()->ballDataList;
    return balls.empty() ? nullptr : balls[CurrentIndex()].get();
}

int32_t UnlockStage(const BallData& ball) {
    int32_t stage = 0;
    return ParseInt(ball.unlockTarget, stage) ? stage : 0;
}

// The loop stops at the table's end, so a short table is fine. Ads and coin skins in this range
// stay locked.
void FreeReachedStageSkins(int32_t stage) {
    auto& balls = TorviGame::GameData::Instance()->ballDataList;
    for (int i = kStagePageFirst; i <= kStagePageLast && i < int(balls.size()); ++i) {
        BallData& ball = *balls[i];
        if (ball.Unlock() == 0 && ball.unlockType == int32_t(ShopCellType::boss) &&
            UnlockStage(ball) <= stage)
            ball.SetUnlock(1);
    }
}

std::shared_ptr<Engine::Sprite> SpriteOf(const BallData& ball) {
    auto* settings = TorviGame::TorviGameData::Instance();
    const auto* knives = settings ? settings->spriteCollectionConfig.GetSpriteDictionary("knife") : nullptr;
    if (!knives) return nullptr;
    auto it = knives->find(ball.name);
    return it == knives->end() ? nullptr : it->second;
}

}  // namespace ShopSkins
