#pragma once
// ShopSkins: the rules of the knife skins that the shop and the ball share: which skin is current,
// the stage unlocks, what a coin skin costs and the skin's picture.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
struct Sprite;
}
class BallData;

namespace ShopSkins {

enum class ShopCellType : int32_t { coin = 0, boss = 1, ads = 2 };

// The index of the current skin: the profile's BallId, or skin 0 when the stored id does not parse
// or names no row.
int CurrentIndex();
// The row of the current skin (nullptr only when the table is empty).
BallData* Current();
// The skin's index from its id text, or -1 when it does not parse or names no row.
int IndexOf(const std::string& ballId);
// The skin's stage (unlockTarget) as a number; 0 when it does not parse.
int32_t UnlockStage(const BallData& ball);
// Frees every locked stage skin of the second page whose stage is at most `stage`.
void FreeReachedStageSkins(int32_t stage);
// The skin's picture from the "knife" sprite collection, or null.
std::shared_ptr<Engine::Sprite> SpriteOf(const BallData& ball);

}  // namespace ShopSkins
