#pragma once
// Sponsors: the "sponsor" collection, the art of the desktop ad stand-in: four full-screen sponsor
// cards "card_00" ... "card_03" (portrait posters of made-up products, each in its own colours with
// its own emblem and a call-to-action bar) and the banner strip "banner_00".
#include <vector>

#include "Catalog.h"

namespace TorviAssets {

constexpr int kSponsorCards = 4;
constexpr int kSponsorCardWidth = 540, kSponsorCardHeight = 960;
constexpr int kSponsorBannerWidth = 720, kSponsorBannerHeight = 120;

std::vector<SpriteRecipe> SponsorRecipes();

}  // namespace TorviAssets
