/*
 * Paints the sponsor posters and the banner strip. SponsorRecipes makes one recipe per card index
 * and adds the banner; painting starts when a recipe is called. PaintCard derives the colours, the
 * emblem and the random confetti from the index, while the layout stays the same for all cards.
 * The art holds no words, just shapes.
 */
#include "Sponsors.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "Glyphs.h"
#include "Rng.h"

namespace TorviAssets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Wedges of light around `centre`, the poster's backdrop.
Shape Rays(Vec2 centre, int rays, Box bounds) {
    return Shape(
        [centre, rays](Vec2 p) {
            Vec2 d = p - centre;
            // The angle is measured in ray spacings, so the distance to the nearest whole number
            // is the distance to a ray's middle. Less than 0.22 is inside: with 18 rays the
            // spacing is 20 degrees and a wedge 8.8 wide. A whole ray count makes the pattern meet
            // where atan2 jumps.
            float turns = std::atan2(d.y, d.x) / (2.0f * kPi) * float(rays);
            float off = std::abs(turns - std::round(turns)) - 0.22f;
            // Angle times radius gives an arc length, which turns the result back into pixels for
            // the edge smoothing.
            return off * 2.0f * kPi / float(rays) * std::sqrt(d.x * d.x + d.y * d.y);
        },
        bounds);
}

Picture PaintCard(int index) {
    const float w = kSponsorCardWidth, h = kSponsorCardHeight;
    char name[16];
    std::snprintf(name, sizeof name, "card_%02d", index);
    // The seed comes from the card's name, so the scatter depends on the index and not on which
    // cards were painted before.
    Rng rng{std::string_view(name)};
    // The step of 0.27 spreads the cards over the colour circle: 0.08, 0.35, 0.62 and 0.89.
    const float hue = std::fmod(0.08f + float(index) * 0.27f, 1.0f);
    Canvas canvas(kSponsorCardWidth, kSponsorCardHeight);
    const Box page{{0.0f, 0.0f}, {w, h}};
    canvas.Fill(RoundedBox({w / 2, h / 2}, {w / 2, h / 2}, 1.0f),
                Linear({0, 0}, Hsv(hue, 0.75f, 0.95f), {0, h}, Hsv(hue + 0.08f, 0.9f, 0.35f)));
    const Vec2 centre{w / 2, h * 0.4f};
    canvas.Fill(Rays(centre, 18, page), Color{1, 1, 1, 0.12f});
    canvas.FillSoft(Circle(centre, 190.0f), Hsv(hue, 0.3f, 1.0f, 0.45f), 60.0f);

    // The product: an emblem on a medallion.
    canvas.FillSoft(Translated(Circle(centre, 150.0f), {0.0f, 14.0f}), Color{0, 0, 0, 0.35f}, 18.0f);
    canvas.Fill(Circle(centre, 150.0f), Hsv(hue, 0.85f, 0.3f));
    canvas.Fill(Circle(centre, 140.0f),
                Radial(centre - Vec2(40.0f), 190.0f, Hsv(hue, 0.2f, 1.0f), Hsv(hue, 0.6f, 0.85f)));
    Shape emblem = canvas.Baked(Glyph(index * 5 + 3, centre, 95.0f));
    canvas.Fill(Grow(emblem, 6.0f), Hsv(hue + 0.5f, 0.8f, 0.25f));
    canvas.Fill(emblem, Linear(centre - Vec2(0, 95), Hsv(hue + 0.5f, 0.5f, 1.0f), centre + Vec2(0, 95),
                               Hsv(hue + 0.5f, 0.9f, 0.75f)));

    // Confetti around it.
    for (int i = 0; i < 26; ++i) {
        // The margins exceed the largest radius, 14, so no star is cut off by the card's edge.
        Vec2 at{rng.Range(20.0f, w - 20.0f), rng.Range(30.0f, h * 0.72f)};
        float r = rng.Range(6.0f, 14.0f);
        canvas.Fill(Star(at, r, r * 0.4f, 5, rng.Range(0.0f, 1.0f)),
                    Hsv(rng.Range(0.0f, 1.0f), 0.5f, 1.0f, 0.8f));
    }

    // A five-star rating and the call-to-action button.
    for (int i = 0; i < 5; ++i) {
        // Stars 52 pixels across stand 56 apart, at x 158 to 382, centred on the card.
        const Vec2 at{w / 2 + (float(i) - 2.0f) * 56.0f, h * 0.70f};
        canvas.Fill(Star(at, 26.0f, 11.0f, 5, 0.0f), Hsv(0.12f, 0.9f, 0.45f));
        canvas.Fill(Star(at, 22.0f, 9.0f, 5, 0.0f), Hex("#FFD23E"));
    }
    const Vec2 cta{w / 2, h * 0.85f};
    Shape button = RoundedBox(cta, {170.0f, 46.0f}, 46.0f);
    canvas.FillSoft(Translated(button, {0.0f, 8.0f}), Color{0, 0, 0, 0.4f}, 10.0f);
    canvas.Fill(Grow(button, 4.0f), Hsv(0.33f, 0.9f, 0.3f));
    canvas.Fill(button, Linear(cta - Vec2(0, 46), Hex("#7CF06A"), cta + Vec2(0, 46), Hex("#1F9E2C")));
    canvas.Fill(Polygon({cta + Vec2(-18, -22), cta + Vec2(26, 0), cta + Vec2(-18, 22)}), Color::White());
    return Picture::From(canvas);
}

// Lays out the strip from left to right: badge at x 72, stars at about 259, 360 and 461, button
// from 566 to 694.
Picture PaintBanner() {
    const float w = kSponsorBannerWidth, h = kSponsorBannerHeight;
    Canvas canvas(kSponsorBannerWidth, kSponsorBannerHeight);
    canvas.Fill(RoundedBox({w / 2, h / 2}, {w / 2 - 4, h / 2 - 6}, 20.0f),
                Linear({0, 0}, Hex("#FFB23E"), {w, 0}, Hex("#FF5E7A")));
    const Vec2 badge{h * 0.6f, h / 2};
    canvas.Fill(Circle(badge, 40.0f), Color::White());
    canvas.Fill(Glyph(7, badge, 28.0f), Hex("#FF5E7A"));
    for (int i = 0; i < 3; ++i)  // three prize stars
        canvas.Fill(Star({w * (0.36f + 0.14f * float(i)), h / 2}, 24.0f, 10.0f, 5, 0.0f),
                    Color{1, 1, 1, 0.85f});
    const Vec2 cta{w - 90.0f, h / 2};
    canvas.Fill(RoundedBox(cta, {64.0f, 30.0f}, 30.0f), Hex("#1F9E2C"));
    canvas.Fill(Polygon({cta + Vec2(-10, -14), cta + Vec2(16, 0), cta + Vec2(-10, 14)}), Color::White());
    return Picture::From(canvas);
}

}  // namespace

std::vector<SpriteRecipe> SponsorRecipes() {
    std::vector<SpriteRecipe> recipes;
    for (int i = 0; i < kSponsorCards; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "card_%02d", i);
        // The index is captured by value because the recipe runs after this loop has ended.
        recipes.push_back({"sponsor", name, [i] { return PaintCard(i); }});
    }
    recipes.push_back({"sponsor", "banner_00", PaintBanner});
    return recipes;
}

}  // namespace TorviAssets
