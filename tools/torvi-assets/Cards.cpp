/*
 * Paints card art and symbol badges by stacking filled shapes from back to front, so the order of
 * the fills decides what covers what. PaintCardArt lays a background, a medallion and then scratch
 * marks or reels; PaintSymbol lays an optional badge. Both draw their glyph through PaintEmblem.
 * Colours, glyphs and badge forms follow from the card's ordinal and the symbol number, while
 * random details use a generator seeded with the image id, so no state passes from one picture to
 * the next.
 */
#include "Cards.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "Glyphs.h"
#include "Rng.h"

namespace TorviAssets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Fraction(float x) {
    return x - std::floor(x);
}

// Steps of about 0.618 of a turn, the golden ratio's fraction, keep neighbouring cards far apart
// in hue: ordinals 0, 1 and 2 give 0.05, 0.668 and 0.286.
float ThemeHue(const Card& card) {
    return Fraction(float(card.ordinal) * 0.618034f + 0.05f);
}
int ThemeGlyph(const Card& card) {
    return card.ordinal * 7 + 5;
}

// Alternating wedges around `centre`: `rays` light ones.
Shape Sunburst(Vec2 centre, int rays, Box bounds) {
    return Shape(
        [centre, rays](Vec2 p) {
            Vec2 d = p - centre;
            float turns = std::atan2(d.y, d.x) / (2.0f * kPi) * float(rays);
            float off = std::abs(turns - std::round(turns)) - 0.25f;  // in wedge widths
            // Turns the angular offset into arc length at this radius, so the field measures
            // pixels like the other shapes. With 14 rays and a radius of 100, an offset of -0.25
            // becomes about -11.2.
            return off * 2.0f * kPi / float(rays) * std::sqrt(d.x * d.x + d.y * d.y);
        },
        bounds);
}

// A glyph with shadow, dark rim, shaded fill and a gloss spot: the one look of every emblem.
void PaintEmblem(Canvas& canvas, const Shape& glyph, Vec2 centre, float radius, float hue, float rim) {
    // Baked once because the shadow, rim, fill and gloss all read this field; the canvas view must
    // stay unchanged until the last of them.
    Shape baked = canvas.Baked(glyph);
    canvas.FillSoft(Translated(baked, Vec2(radius * 0.04f, radius * 0.08f)), Color{0, 0, 0, 0.35f},
                    radius * 0.12f);
    canvas.Fill(Grow(baked, rim), Hsv(hue, 0.8f, 0.28f));
    canvas.Fill(baked, Linear(centre - Vec2(0.0f, radius), Hsv(hue, 0.5f, 1.0f), centre + Vec2(0.0f, radius),
                              Hsv(hue, 0.92f, 0.72f)));
    canvas.Fill(Intersect(baked, Circle(centre + Vec2(-0.35f, -0.6f) * radius, 0.7f * radius)),
                Color{1, 1, 1, 0.3f});
}

void PaintSparkles(Canvas& canvas, Rng& rng, Box area, int count, Color color) {
    for (int i = 0; i < count; ++i) {
        Vec2 at{rng.Range(area.min.x, area.max.x), rng.Range(area.min.y, area.max.y)};
        float r = rng.Range(6.0f, 16.0f);
        canvas.Fill(Star(at, r, r * 0.22f, 4, rng.Range(0.0f, 0.6f)), color.WithAlpha(rng.Range(0.5f, 0.9f)));
    }
}

// Draws from the generator after PaintSparkles has used it, so a different sparkle count would
// also move these strokes.
void PaintScratchMarks(Canvas& canvas, Rng& rng, float size) {
    // A coin in the corner and a few silver strokes hint at "scratch me".
    Vec2 coin{size * 0.8f, size * 0.8f};
    canvas.FillSoft(Translated(Circle(coin, 42.0f), {3.0f, 6.0f}), Color{0, 0, 0, 0.3f}, 10.0f);
    canvas.Fill(Circle(coin, 42.0f), Hex("#8A5A00"));
    canvas.Fill(Circle(coin, 38.0f), Radial(coin - Vec2(12.0f), 50.0f, Hex("#FFF3A0"), Hex("#E0A21C")));
    canvas.Fill(Ring(coin, 28.0f, 2.5f), Hex("#B07A0C"));
    for (int i = 0; i < 3; ++i) {
        Vec2 a{size * rng.Range(0.2f, 0.35f), size * (0.66f + 0.07f * float(i))};
        Vec2 b = a + Vec2(size * rng.Range(0.22f, 0.3f), -size * 0.06f);
        canvas.Fill(Capsule(a, b, 7.0f), Color{1, 1, 1, 0.45f});
    }
}

void PaintReels(Canvas& canvas, const Card& card, float size) {
    // At size 512 the windows are about 113 wide and 123 apart, leaving gaps near 10. The outer
    // ones end 179 from the middle, inside the frame's 195.
    const float y = size * 0.74f, half = size * 0.11f;
    Shape frame = RoundedBox({size / 2.0f, y}, {size * 0.38f, half + 12.0f}, 24.0f);
    canvas.Fill(Grow(frame, 5.0f), Hex("#3A1E00"));
    canvas.Fill(frame, Linear({0.0f, y - half}, Hex("#FFE27A"), {0.0f, y + half}, Hex("#C8860E")));
    for (int i = 0; i < 3; ++i) {
        Vec2 c{size / 2.0f + float(i - 1) * size * 0.24f, y};
        Shape window = RoundedBox(c, {half, half}, 14.0f);
        canvas.Fill(window,
                    Linear(c - Vec2(0.0f, half), Hex("#FFFFFF"), c + Vec2(0.0f, half), Hex("#D9DEE8")));
        PaintEmblem(canvas, Glyph(card.SymbolGlyph(i), c, half * 0.72f), c, half * 0.72f, card.SymbolHue(i),
                    3.0f);
    }
}

}  // namespace

// Also seeds the card's random details, so a new format would change the art as well as the names.
// Any int fits the buffer: at most 8 characters of prefix, 11 of number and the terminator.
std::string Card::ImageId() const {
    char id[24];
    std::snprintf(id, sizeof id, "%s_%02d", kind == CardKind::Scratch ? "scratch" : "home", number);
    return id;
}

std::string Card::SymbolName(int symbol) const {
    return ImageId() + "_" + std::to_string(symbol);
}

// Consecutive symbols take consecutive glyphs, so a card's ten differ as long as kGlyphCount is at
// least ten.
int Card::SymbolGlyph(int symbol) const {
    return (ordinal * 3 + symbol) % kGlyphCount;
}

float Card::SymbolHue(int symbol) const {
    return Fraction(float(ordinal) * 0.137f + float(symbol) * 0.1f);
}

// Ordinals run on across the kinds, so home-spin card 5 has ordinal 17. Changing kScratchCards
// would shift the theme and symbols of every home-spin card.
std::vector<Card> AllCards() {
    std::vector<Card> cards;
    for (int i = 0; i < kScratchCards; ++i) cards.push_back({CardKind::Scratch, i, i});
    for (int i = 0; i < kHomeSpinCards; ++i) cards.push_back({CardKind::HomeSpin, i, kScratchCards + i});
    return cards;
}

Picture PaintCardArt(const Card& card) {
    const float size = float(kCardArtSize);
    const float hue = ThemeHue(card);
    Rng rng(card.ImageId());
    Canvas canvas(kCardArtSize, kCardArtSize);
    const Vec2 centre{size / 2.0f, card.kind == CardKind::Scratch ? size * 0.45f : size * 0.38f};
    Shape body = canvas.Baked(RoundedBox(Vec2(size / 2.0f), Vec2(size / 2.0f - 4.0f), 48.0f));
    canvas.Fill(body, Radial(centre, size * 0.7f, Hsv(hue, 0.5f, 1.0f), Hsv(hue, 0.9f, 0.5f)));
    canvas.Fill(Intersect(Sunburst(centre, 14, body.Bounds()), body), Color{1, 1, 1, 0.1f});
    PaintSparkles(canvas, rng, body.Bounds().Grown(-40.0f), 14, Color::White());
    canvas.Fill(Outline(Grow(body, -16.0f), 5.0f), Hex("#FFD54A"));
    canvas.Fill(Outline(Grow(body, -26.0f), 1.5f), Color{1, 1, 1, 0.7f});

    float medallion = card.kind == CardKind::Scratch ? 150.0f : 120.0f;
    canvas.FillSoft(Circle(centre, medallion + 10.0f), Hsv(hue, 0.3f, 1.0f, 0.6f), 30.0f);
    canvas.Fill(Circle(centre, medallion), Hex("#5A2E00"));
    canvas.Fill(Circle(centre, medallion - 6.0f),
                Radial(centre - Vec2(medallion * 0.3f), medallion * 1.4f, Hex("#FFF6C8"), Hex("#F0B429")));
    canvas.Fill(Circle(centre, medallion - 22.0f),
                Radial(centre, medallion, Hsv(hue + 0.5f, 0.25f, 1.0f), Hsv(hue + 0.5f, 0.6f, 0.85f)));
    float glyphRadius = medallion * 0.6f;
    PaintEmblem(canvas, Glyph(ThemeGlyph(card), centre, glyphRadius), centre, glyphRadius, hue, 8.0f);

    // Must follow the medallion because the two overlap: on a home-spin card it reaches down to
    // about y = 315, while the rim of the reel frame starts near 306.
    if (card.kind == CardKind::Scratch)
        PaintScratchMarks(canvas, rng, size);
    else
        PaintReels(canvas, card, size);
    return Picture::From(canvas);
}

Picture PaintSymbol(const Card& card, int symbol) {
    const float size = float(kSymbolSize);
    const Vec2 centre{size / 2.0f};
    const float hue = card.SymbolHue(symbol);
    Canvas canvas(kSymbolSize, kSymbolSize);
    Shape badge;
    switch (card.ordinal % 4) {
        case 0:
            badge = Circle(centre, 58.0f);
            break;
        case 1:
            badge = RoundedBox(centre, Vec2(56.0f), 18.0f);
            break;
        case 2:
            badge = RegularPolygon(centre, 60.0f, 6, std::numbers::pi_v<float> / 6.0f);
            break;
        default:
            break;  // bare symbol
    }
    // Ordinals such as 3 and 7 keep the default shape, recognised here by its empty bounds, and
    // get the emblem alone.
    if (!badge.Bounds().Empty()) {
        canvas.Fill(badge, Hsv(hue, 0.55f, 0.7f));
        canvas.Fill(Grow(badge, -4.0f),
                    Radial(centre - Vec2(14.0f), 70.0f, Hsv(hue, 0.08f, 1.0f), Hsv(hue, 0.25f, 0.92f)));
    }
    const float radius = 40.0f;
    PaintEmblem(canvas, Glyph(card.SymbolGlyph(symbol), centre, radius), centre, radius, hue, 4.0f);
    return Picture::From(canvas);
}

}  // namespace TorviAssets
