#pragma once
// Cards: pictures of the hub's cards. The "icon" collection holds one art per card, named by the
// card rows' imageId: "scratch_00" ... "scratch_11" for the scratch cards, "home_00" ... "home_19"
// for the home-spin cards. The "symbol" collection holds the ten symbols of every card, named
// imageId + "_" + digit ("scratch_03_7"). Each card has its own colour theme and symbol set; within a
// card the ten symbols differ in both shape and colour.
#include <string>
#include <vector>

#include "Picture.h"

namespace TorviAssets {

constexpr int kScratchCards = 12;
constexpr int kHomeSpinCards = 20;
constexpr int kSymbolsPerCard = 10;
constexpr int kCardArtSize = 512;  // pixels, square: the scratch surface covers the symbol grid
constexpr int kSymbolSize = 128;   // pixels, square

enum class CardKind { Scratch, HomeSpin };

struct Card {
    CardKind kind;
    int number;                                // within its kind
    int ordinal;                               // over all cards: picks the theme
    std::string ImageId() const;               // "scratch_04", "home_12"
    std::string SymbolName(int symbol) const;  // "scratch_04_9"
    int SymbolGlyph(int symbol) const;         // glyph of symbol 0..9
    float SymbolHue(int symbol) const;         // hue of symbol 0..9, in turns
};

std::vector<Card> AllCards();  // scratch cards, then home-spin cards
Picture PaintCardArt(const Card& card);
Picture PaintSymbol(const Card& card, int symbol);

}  // namespace TorviAssets
