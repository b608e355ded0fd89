/*
 * Gathers the sprites and sounds of the separate art and audio sources into two flat lists of
 * recipes. Each recipe carries its name and a function that makes the content, so building a list
 * paints no picture here. Some sources deliver finished recipes that are moved in; the others are
 * wrapped here with a collection name or a sound use.
 */
#include "Catalog.h"

#include "ArcadeArt.h"
#include "Cards.h"
#include "HomeArt.h"
#include "HubArt.h"
#include "HubGameArt.h"
#include "HubPopupArt.h"
#include "HubStartArt.h"
#include "Knives.h"
#include "Music.h"
#include "Sounds.h"
#include "Sponsors.h"
#include "SweepsArt.h"
#include "UiArt.h"

namespace TorviAssets {

std::vector<std::string> SpriteCollections() {
    // These names are separate strings from those in the recipes below, so renaming a collection
    // means changing both places.
    return {"knife", "icon",     "symbol", "ui",       "arcade",  "sponsor",
            "home",  "hubpopup", "hub",    "hubstart", "hubgame", "sweeps"};
}

std::vector<SpriteRecipe> SpriteRecipes() {
    std::vector<SpriteRecipe> recipes;
    for (int i = 0; i < kKnifeCount; ++i)
        recipes.push_back({"knife", KnifeName(i), [i] { return PaintKnife(i); }});
    const std::vector<Card> cards = AllCards();
    for (const Card& card : cards)
        recipes.push_back({"icon", card.ImageId(), [card] { return PaintCardArt(card); }});
    // The lambda copies the card, since the local list is gone by the time a recipe runs.
    for (const Card& card : cards)
        for (int n = 0; n < kSymbolsPerCard; ++n)
            recipes.push_back({"symbol", card.SymbolName(n), [card, n] { return PaintSymbol(card, n); }});
    // The returned list lives until the loop ends, so its paint functions can be moved out.
    for (UiSprite& sprite : UiSprites()) recipes.push_back({"ui", sprite.name, std::move(sprite.paint)});
    for (ArcadeSprite& sprite : ArcadeSprites())
        recipes.push_back({"arcade", sprite.name, std::move(sprite.paint)});
    for (SpriteRecipe& sprite : SponsorRecipes()) recipes.push_back(std::move(sprite));
    for (SpriteRecipe& sprite : HomeRecipes()) recipes.push_back(std::move(sprite));
    for (SpriteRecipe& sprite : HubPopupRecipes()) recipes.push_back(std::move(sprite));
    for (SpriteRecipe& sprite : HubRecipes()) recipes.push_back(std::move(sprite));
    for (SpriteRecipe& sprite : HubStartRecipes()) recipes.push_back(std::move(sprite));
    for (SpriteRecipe& sprite : HubGameRecipes()) recipes.push_back(std::move(sprite));
    for (SpriteRecipe& sprite : SweepsRecipes()) recipes.push_back(std::move(sprite));
    return recipes;
}

std::vector<SoundRecipe> SoundRecipes() {
    std::vector<SoundRecipe> recipes;
    // Music is a single entry named here; tones and effects bring their own names.
    recipes.push_back({"background", SoundUse::Music, MakeBackgroundMusic});
    for (NamedSound& tone : Tones()) recipes.push_back({tone.name, SoundUse::Tone, std::move(tone.make)});
    for (NamedSound& effect : Effects())
        recipes.push_back({effect.name, SoundUse::Effect, std::move(effect.make)});
    return recipes;
}

}  // namespace TorviAssets
