#pragma once
// Glyphs: the emblem shapes of the hub's cards (stars, hearts, gems, lucky sevens...). A card draws
// its ten symbols from ten different glyphs, so the three-of-a-kind the player looks for is always
// told apart by shape as well as by colour.
#include "Shapes.h"

namespace TorviAssets {

constexpr int kGlyphCount = 20;

// Glyph `glyph` (taken modulo kGlyphCount) centred on `centre`, about `radius` from centre to rim.
Shape Glyph(int glyph, Vec2 centre, float radius);

}  // namespace TorviAssets
