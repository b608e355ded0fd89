#pragma once
// Catalog: every picture and sound the generator makes, with its collection, name and the recipe
// that paints or synthesises it, in the order the manifests list them. The names are the ones the
// game and its tables ask for (see README.md).
#include <functional>
#include <string>
#include <vector>

#include "Picture.h"
#include "Synth.h"

namespace TorviAssets {

struct SpriteRecipe {
    std::string collection;  // "knife", "icon", "symbol", "ui"
    std::string name;
    std::function<Picture()> paint;
};

// Which player of the game uses a sound: the framework's tone list, the arcade's sound player or
// the music source.
enum class SoundUse { Tone, Effect, Music };

struct SoundRecipe {
    std::string name;
    SoundUse use;
    std::function<Sound()> synthesize;
};

std::vector<std::string> SpriteCollections();  // manifest order of the collections
std::vector<SpriteRecipe> SpriteRecipes();
std::vector<SoundRecipe> SoundRecipes();

}  // namespace TorviAssets
