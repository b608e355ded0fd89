/*
 * Builds each glyph from simple shapes laid out in units of its radius, with y growing downwards,
 * then scaled by r and moved to c. The same number therefore gives the same figure on a large
 * medallion and on a small reel or symbol. Cards pick glyphs by number, so reordering the cases
 * would change the pictures of existing cards.
 */
#include "Glyphs.h"

#include <numbers>

namespace TorviAssets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Points given in glyph units (radius 1, centred on 0) placed at centre with the given radius.
Shape UnitPolygon(Vec2 c, float r, std::initializer_list<Vec2> unitPoints) {
    std::vector<Vec2> points;
    for (Vec2 p : unitPoints) points.push_back(c + p * r);
    return Polygon(std::move(points));
}

Shape Heart(Vec2 c, float r) {
    // The two lobes overlap in the middle, since their centres are 0.94 apart and their radii add
    // up to 1. At y = -0.14 they reach about 0.94 sideways, so the triangle's corners at 0.93 stay
    // just inside them.
    return Union({Circle(c + Vec2(-0.47f, -0.3f) * r, 0.5f * r), Circle(c + Vec2(0.47f, -0.3f) * r, 0.5f * r),
                  UnitPolygon(c, r, {{-0.93f, -0.14f}, {0.93f, -0.14f}, {0.0f, 0.92f}})});
}

}  // namespace

Shape Glyph(int glyph, Vec2 c, float r) {
    // Accepts any int, because ThemeGlyph passes its number on unreduced. The second remainder
    // brings negatives into range: with a count of 20, 222 gives 2 and -1 gives 19.
    switch (((glyph % kGlyphCount) + kGlyphCount) % kGlyphCount) {
        case 0:  // star
            return Star(c + Vec2(0.0f, 0.06f * r), r, 0.45f * r, 5, 0.0f);
        case 1:  // heart
            return Heart(c + Vec2(0.0f, 0.04f * r), r);
        case 2:  // cut gem
            return UnitPolygon(
                c, r, {{-0.55f, -0.62f}, {0.55f, -0.62f}, {1.0f, -0.15f}, {0.0f, 0.95f}, {-1.0f, -0.15f}});
        case 3:  // coin
            return Union(Ring(c, 0.78f * r, 0.17f * r), Circle(c, 0.36f * r));
        case 4:  // four-leaf clover
            // Neighbouring leaves are 0.8 apart with radii adding up to 0.84, so they just join.
            return Union(
                {Circle(c + Vec2(-0.4f, -0.4f) * r, 0.42f * r), Circle(c + Vec2(0.4f, -0.4f) * r, 0.42f * r),
                 Circle(c + Vec2(-0.4f, 0.4f) * r, 0.42f * r), Circle(c + Vec2(0.4f, 0.4f) * r, 0.42f * r),
                 Capsule(c, c + Vec2(0.35f, 0.98f) * r, 0.1f * r)});
        case 5:  // bell
            // The clapper spans y = 0.58 to 0.98 and the mouth lies at 0.62, so its top is joined
            // to the bell and the rest hangs below.
            return Union({UnitPolygon(c, r,
                                      {{-0.25f, -0.75f},
                                       {0.25f, -0.75f},
                                       {0.55f, -0.2f},
                                       {0.62f, 0.45f},
                                       {0.9f, 0.62f},
                                       {-0.9f, 0.62f},
                                       {-0.62f, 0.45f},
                                       {-0.55f, -0.2f}}),
                          Circle(c + Vec2(0.0f, -0.78f) * r, 0.16f * r),
                          Circle(c + Vec2(0.0f, 0.78f) * r, 0.2f * r)});
        case 6:  // cherries
            // Each stem starts inside its fruit, whose tops are at y = 0.07 and -0.03, so no gap
            // shows; both end at one point, where the leaf begins.
            return Union({Circle(c + Vec2(-0.42f, 0.45f) * r, 0.38f * r),
                          Circle(c + Vec2(0.45f, 0.35f) * r, 0.38f * r),
                          Capsule(c + Vec2(-0.42f, 0.2f) * r, c + Vec2(0.15f, -0.85f) * r, 0.07f * r),
                          Capsule(c + Vec2(0.45f, 0.1f) * r, c + Vec2(0.15f, -0.85f) * r, 0.07f * r),
                          Ellipse(c + Vec2(0.45f, -0.8f) * r, Vec2(0.32f, 0.14f) * r)});
        case 7:  // crown
            return UnitPolygon(c, r,
                               {{-0.95f, -0.55f},
                                {-0.5f, -0.05f},
                                {0.0f, -0.8f},
                                {0.5f, -0.05f},
                                {0.95f, -0.55f},
                                {0.78f, 0.6f},
                                {-0.78f, 0.6f}});
        case 8:  // lightning bolt
            return UnitPolygon(c, r,
                               {{0.2f, -1.0f},
                                {-0.6f, 0.12f},
                                {-0.05f, 0.12f},
                                {-0.25f, 1.0f},
                                {0.62f, -0.22f},
                                {0.08f, -0.22f},
                                {0.35f, -1.0f}});
        case 9:  // crescent moon
            // The bite's centre is about 0.50 away, up and to the right. There it reaches 1.24,
            // past the disc's 0.9, which opens the crescent; on the far side a body about 0.66
            // thick remains.
            return Subtract(Circle(c, 0.9f * r), Circle(c + Vec2(0.42f, -0.28f) * r, 0.74f * r));
        case 10:  // drop
            // The triangle's lower corners sit on the circle's outline: 0.24 above its centre the
            // half-width is the root of 0.62² - 0.24², about 0.57. Changing one part alone would
            // leave a notch or a step.
            return Union(Circle(c + Vec2(0.0f, 0.28f) * r, 0.62f * r),
                         UnitPolygon(c, r, {{0.0f, -1.0f}, {0.57f, 0.04f}, {-0.57f, 0.04f}}));
        case 11:  // hexagonal gem
            return RegularPolygon(c, 0.95f * r, 6, 0.0f);
        case 12:  // spade
            return Union({Circle(c + Vec2(-0.42f, 0.15f) * r, 0.45f * r),
                          Circle(c + Vec2(0.42f, 0.15f) * r, 0.45f * r),
                          UnitPolygon(c, r, {{0.0f, -0.95f}, {0.85f, 0.05f}, {-0.85f, 0.05f}}),
                          UnitPolygon(c, r, {{0.0f, 0.3f}, {0.32f, 0.95f}, {-0.32f, 0.95f}})});
        case 13:  // triangle
            return RegularPolygon(c + Vec2(0.0f, 0.15f * r), r, 3, 0.0f);
        case 14:  // plus
            return Union(RoundedBox(c, Vec2(0.9f, 0.3f) * r, 0.12f * r),
                         RoundedBox(c, Vec2(0.3f, 0.9f) * r, 0.12f * r));
        case 15:  // horseshoe, open at the bottom
            // Angle pi/2 points down here, so leaving out 0.65 radians on both sides of it makes a
            // gap of 1.3, about 74 degrees. The end angle runs past a full turn to stay larger
            // than the start.
            return Arc(c, 0.62f * r, 0.22f * r, kPi / 2.0f + 0.65f, 2.5f * kPi - 0.65f);
        case 16:  // flower
            // Five petals about 72 degrees apart, 0.55 from the middle; the central disc closes
            // the space between them.
            return Union({Circle(c + Vec2(0.0f, -0.55f) * r, 0.38f * r),
                          Circle(c + Vec2(0.52f, -0.17f) * r, 0.38f * r),
                          Circle(c + Vec2(0.32f, 0.45f) * r, 0.38f * r),
                          Circle(c + Vec2(-0.32f, 0.45f) * r, 0.38f * r),
                          Circle(c + Vec2(-0.52f, -0.17f) * r, 0.38f * r), Circle(c, 0.4f * r)});
        case 17:  // lucky seven
            return UnitPolygon(c, r,
                               {{-0.7f, -0.9f},
                                {0.75f, -0.9f},
                                {0.75f, -0.6f},
                                {0.0f, 0.95f},
                                {-0.42f, 0.95f},
                                {0.25f, -0.55f},
                                {-0.7f, -0.55f}});
        case 18:  // bar
            // The slots cover 0.15 to 0.25 above and below the middle, leaving stripes 0.25, 0.3
            // and 0.25 high, joined at the ends because the slots stop 0.2 short of the sides.
            return Subtract(RoundedBox(c, Vec2(0.95f, 0.5f) * r, 0.18f * r),
                            Union(RoundedBox(c + Vec2(0.0f, -0.2f) * r, Vec2(0.75f, 0.05f) * r, 0.04f * r),
                                  RoundedBox(c + Vec2(0.0f, 0.2f) * r, Vec2(0.75f, 0.05f) * r, 0.04f * r)));
        default:  // gift box
            // The cuts form the ribbon and the line under the lid. They are longer than the box is
            // high or wide, so they run right through and leave no bridge at the edges.
            return Subtract(Union({RoundedBox(c + Vec2(0.0f, 0.25f) * r, Vec2(0.75f, 0.62f) * r, 0.08f * r),
                                   RoundedBox(c + Vec2(0.0f, -0.45f) * r, Vec2(0.88f, 0.18f) * r, 0.08f * r),
                                   Circle(c + Vec2(-0.28f, -0.75f) * r, 0.2f * r),
                                   Circle(c + Vec2(0.28f, -0.75f) * r, 0.2f * r)}),
                            Union(RoundedBox(c + Vec2(0.0f, 0.2f) * r, Vec2(0.09f, 1.0f) * r, 0.0f),
                                  RoundedBox(c + Vec2(0.0f, -0.24f) * r, Vec2(1.0f, 0.04f) * r, 0.0f)));
    }
}

}  // namespace TorviAssets
