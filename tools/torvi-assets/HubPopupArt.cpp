/*
 * Paints the hub's popup and panel sprites from code. A painter opens a canvas of fixed pixel
 * size, lays fills on it from back to front and turns the result into a Picture, so the order of
 * the fills decides what covers what. The glyph helpers only build shapes around a given centre;
 * the painters colour them. HubPopupRecipes ties sprite names to the painters and paints nothing
 * itself. The painters share constants but no changing state, so none depends on another having
 * run.
 */
#include "HubPopupArt.h"

#include <cmath>
#include <numbers>

namespace TorviAssets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kInk = {0.12f, 0.10f, 0.18f, 1.0f};
const Color kShadow = {0.0f, 0.0f, 0.0f, 0.3f};

// Both heights are canvas rows, not positions within the filled shape, so they must be changed
// when the shape moves. Piggy passes 20 and 150: its ear tip is at y 18 and its feet end at y 150.
Paint Vertical(float top, const char* from, float bottom, const char* to) {
    return Linear({0.0f, top}, Hex(from), {0.0f, bottom}, Hex(to));
}

// A pink pig with a coin slot: the hub's daily reward button.
Picture Piggy() {
    Canvas canvas(192, 160);
    const Vec2 c{96.0f, 88.0f};
    canvas.FillSoft(Ellipse(c + Vec2(0.0f, 56.0f), {70.0f, 10.0f}), kShadow, 8.0f);
    Shape legs = Union({RoundedBox(c + Vec2(-40.0f, 46.0f), {11.0f, 16.0f}, 5.0f),
                        RoundedBox(c + Vec2(36.0f, 46.0f), {11.0f, 16.0f}, 5.0f)});
    Shape body = Ellipse(c, {72.0f, 54.0f});
    Shape ear = Polygon({c + Vec2(-30.0f, -44.0f), c + Vec2(-14.0f, -70.0f), c + Vec2(0.0f, -46.0f)});
    Shape snout = Ellipse(c + Vec2(66.0f, 4.0f), {16.0f, 20.0f});
    // Joining the parts first gives one silhouette, so the ink runs around the whole pig and not
    // across the places where the parts meet.
    Shape whole = Union({legs, body, ear, snout});
    // The pink fill that follows covers all but the outer 4 pixels of this ink, which stay as the
    // outline.
    canvas.Fill(Grow(whole, 4.0f), kInk);
    canvas.Fill(whole, Vertical(20.0f, "#FFC2DA", 150.0f, "#F0679E"));
    canvas.Fill(Ellipse(c + Vec2(-18.0f, -20.0f), {34.0f, 16.0f}), Color{1, 1, 1, 0.35f});
    // The snout is already pink as part of the silhouette; this second fill sets it apart from the
    // body.
    canvas.Fill(snout, Hex("#FF93BE"));
    canvas.Fill(Circle(c + Vec2(62.0f, 0.0f), 3.5f), kInk);
    canvas.Fill(Circle(c + Vec2(71.0f, 8.0f), 3.5f), kInk);
    canvas.Fill(Circle(c + Vec2(34.0f, -16.0f), 6.0f), kInk);
    canvas.Fill(RoundedBox(c + Vec2(-4.0f, -46.0f), {22.0f, 4.0f}, 3.0f), kInk);
    // A coin dropping into the slot.
    const Vec2 coin = c + Vec2(-4.0f, -66.0f);
    // The coin spans y 7 to 37 and the slot starts at y 38, so the coin hovers just above it. Move
    // both together.
    canvas.Fill(Circle(coin, 15.0f), Hex("#7A4A00"));
    canvas.Fill(Circle(coin, 12.0f), Radial(coin - Vec2(5.0f), 20.0f, Hex("#FFF3A0"), Hex("#E09A10")));
    // The tail is not part of the silhouette and has no outline. Its near end reaches x 26, past
    // the body's edge at about x 24, so it covers the ink there and joins the body.
    canvas.Fill(Capsule(c + Vec2(-74.0f, -6.0f), c + Vec2(-86.0f, -20.0f), 4.0f), Hex("#F0679E"));
    return Picture::From(canvas);
}

// A round balloon on a string carrying a token.
Picture Balloon() {
    Canvas canvas(160, 256);
    const Vec2 c{80.0f, 84.0f};
    Shape ball = Ellipse(c, {66.0f, 76.0f});
    // The knot's tip at y 154 lies inside the ball, which ends at y 160, so the two fuse into one
    // outline.
    Shape knot = Polygon({c + Vec2(-8.0f, 80.0f), c + Vec2(8.0f, 80.0f), c + Vec2(0.0f, 70.0f)});
    canvas.Fill(Grow(Union(ball, knot), 3.0f), kInk);
    canvas.Fill(Union(ball, knot), Radial(c - Vec2(22.0f, 28.0f), 120.0f, Hex("#FF9A9A"), Hex("#D8283C")));
    canvas.Fill(Ellipse(c - Vec2(26.0f, 34.0f), {12.0f, 20.0f}), Color{1, 1, 1, 0.55f});
    // The string runs to y 220, below the token's top at y 186; the token is painted later and
    // hides the end.
    canvas.Fill(Capsule(c + Vec2(0.0f, 82.0f), c + Vec2(-6.0f, 136.0f), 1.8f), kInk);
    const Vec2 token{74.0f, 216.0f};
    canvas.Fill(Circle(token, 30.0f), Hex("#2C0F6E"));
    canvas.Fill(Circle(token, 27.0f), Radial(token - Vec2(8.0f), 40.0f, Hex("#B98CFF"), Hex("#6A2FD6")));
    canvas.Fill(Star(token, 15.0f, 6.5f, 5, 0.0f), Hex("#FFE270"));
    return Picture::From(canvas);
}

// A wide banner face in two shades with a big glyph on its left; the template writes the words.
Picture BannerFace(const char* top, const char* bottom, const Shape& glyph, Color glyphColor) {
    Canvas canvas(600, 200);
    // The face covers x 8 to 592 and y 8 to 192, which leaves room on the canvas for the 5 pixel
    // ink rim.
    Shape face = RoundedBox({300.0f, 100.0f}, {292.0f, 92.0f}, 36.0f);
    canvas.Fill(Grow(face, 5.0f), kInk);
    canvas.Fill(face, Vertical(8.0f, top, 192.0f, bottom));
    // Diagonal light stripes over the face.
    for (int i = 0; i < 6; ++i) {
        const float x = 120.0f + float(i) * 95.0f;
        // A stripe is 40 pixels wide and leans 70 pixels to the left on its way down. The last one
        // starts at x 595, beyond the face, so the intersection is needed to keep it off the rim
        // and the transparent corners.
        canvas.Fill(
            Intersect(Polygon({{x, 8.0f}, {x + 40.0f, 8.0f}, {x - 30.0f, 192.0f}, {x - 70.0f, 192.0f}}),
                      face),
            Color{1, 1, 1, 0.10f});
    }
    // This glow is fixed at x 100, so callers must centre their glyphs near there.
    canvas.FillSoft(Circle({100.0f, 100.0f}, 70.0f), Color{1, 1, 1, 0.25f}, 12.0f);
    canvas.Fill(Translated(glyph, {0.0f, 4.0f}), Color{0, 0, 0, 0.3f});
    canvas.Fill(glyph, glyphColor);
    return Picture::From(canvas);
}

// The glyph gets a single colour, so its parts can be told apart only by their silhouette and by
// gaps.
Shape GiftGlyph(Vec2 c) {
    Shape box = RoundedBox(c + Vec2(0.0f, 14.0f), {44.0f, 34.0f}, 6.0f);
    Shape lid = RoundedBox(c + Vec2(0.0f, -26.0f), {50.0f, 10.0f}, 4.0f);
    Shape ribbon = Union(RoundedBox(c + Vec2(0.0f, 4.0f), {8.0f, 46.0f}, 2.0f),
                         Union(Ellipse(c + Vec2(-18.0f, -44.0f), {18.0f, 10.0f}),
                               Ellipse(c + Vec2(18.0f, -44.0f), {18.0f, 10.0f})));
    // The cut runs from 15.5 to 10.5 above the centre, right under the lid, and at 104 wide it is
    // broader than the lid's 100. Without it lid and box would merge into one block.
    return Subtract(Union({box, lid, ribbon}), RoundedBox(c + Vec2(0.0f, -13.0f), {52.0f, 2.5f}, 1.0f));
}

Shape PersonGlyph(Vec2 c) {
    Shape head = Circle(c + Vec2(0.0f, -22.0f), 22.0f);
    // The box cuts the ellipse flat 50 below the centre. The ellipse starts 4 below the centre,
    // where the head ends at 0, so a 4 pixel gap separates them.
    Shape shoulders = Intersect(Ellipse(c + Vec2(0.0f, 44.0f), {46.0f, 40.0f}),
                                RoundedBox(c + Vec2(0.0f, 26.0f), {50.0f, 24.0f}, 4.0f));
    return Union(head, shoulders);
}

// Offsets and sizes are both multiplied by `s`, so the cup grows around `c` without changing its
// proportions.
Shape TrophyGlyph(Vec2 c, float s) {
    Shape cup = Intersect(Ellipse(c + Vec2(0.0f, -14.0f) * s, Vec2(34.0f, 40.0f) * s),
                          RoundedBox(c + Vec2(0.0f, -20.0f) * s, Vec2(36.0f, 30.0f) * s, 2.0f * s));
    // The rings are centred just inside the cup's sides, so about half of each disappears into the
    // cup and the rest reads as a handle.
    Shape handles = Union(Ring(c + Vec2(-32.0f, -22.0f) * s, 12.0f * s, 4.0f * s),
                          Ring(c + Vec2(32.0f, -22.0f) * s, 12.0f * s, 4.0f * s));
    Shape stem = RoundedBox(c + Vec2(0.0f, 22.0f) * s, Vec2(7.0f, 14.0f) * s, 2.0f * s);
    Shape base = RoundedBox(c + Vec2(0.0f, 40.0f) * s, Vec2(26.0f, 8.0f) * s, 3.0f * s);
    return Union({cup, handles, stem, base});
}

// A day of the ladder: a token on a tile; `reached` lights it gold.
Picture DayTile(bool reached) {
    Canvas canvas(160, 200);
    Shape tile = RoundedBox({80.0f, 100.0f}, {74.0f, 94.0f}, 22.0f);
    canvas.FillSoft(Translated(tile, {0.0f, 5.0f}), kShadow, 6.0f);
    canvas.Fill(Grow(tile, 3.0f), kInk);
    canvas.Fill(tile, reached ? Vertical(6.0f, "#FFE680", 194.0f, "#F0A020")
                              : Vertical(6.0f, "#7C6CF0", 194.0f, "#4330B0"));
    canvas.Fill(RoundedBox({80.0f, 38.0f}, {62.0f, 22.0f}, 12.0f), Color{0, 0, 0, 0.25f});
    const Vec2 token{80.0f, 112.0f};
    // The 34 and 31 pixel discs leave a dark rim 3 pixels wide around the token.
    canvas.Fill(Circle(token, 34.0f), Hex("#2C0F6E"));
    canvas.Fill(Circle(token, 31.0f), Radial(token - Vec2(10.0f), 48.0f, Hex("#B98CFF"), Hex("#6A2FD6")));
    canvas.Fill(Star(token, 17.0f, 7.0f, 5, 0.0f), Hex("#FFE270"));
    if (reached) {
        // A tick in the corner, clear of the day's labels.
        Shape tick = Union(Capsule({118.0f, 66.0f}, {130.0f, 78.0f}, 5.0f),
                           Capsule({130.0f, 78.0f}, {150.0f, 54.0f}, 5.0f));
        // The two strokes share the point (130, 78), so they join in a round corner; ink under the
        // green keeps the tick readable on gold.
        canvas.Fill(Grow(tick, 3.0f), kInk);
        canvas.Fill(tick, Hex("#6FE05A"));
    }
    return Picture::From(canvas);
}

// The side panel's body: a tall dark-violet sheet with a lighter edge, stretchable.
Picture SidePanel() {
    Canvas canvas(128, 256);
    // The sheet starts at x 0, flush with the left border of the image, and ends at x 116, leaving
    // 12 transparent pixels on the right.
    Shape sheet = RoundedBox({58.0f, 128.0f}, {58.0f, 124.0f}, 28.0f);
    canvas.Fill(sheet, Vertical(0.0f, "#3B2C8E", 256.0f, "#1F1650"));
    canvas.Fill(Outline(sheet, 2.0f), Hex("#8E7CFF"));
    // On the right, the 12 empty pixels and the 28 pixel corner add up to exactly 40, so smaller
    // insets would stretch the corner.
    return Picture::From(canvas, glm::vec4(40.0f, 40.0f, 40.0f, 40.0f));
}

// One row of the side panel: a soft stretchable strip.
Picture PanelRow() {
    Canvas canvas(128, 96);
    Shape row = RoundedBox({64.0f, 48.0f}, {60.0f, 40.0f}, 20.0f);
    canvas.Fill(row, Vertical(8.0f, "#5A48C8", 88.0f, "#3E2FA0"));
    canvas.Fill(RoundedBox({64.0f, 30.0f}, {52.0f, 14.0f}, 12.0f), Color{1, 1, 1, 0.10f});
    // The corners end 24 pixels from the sides and 28 from the top and bottom, inside the 30 pixel
    // insets.
    return Picture::From(canvas, glm::vec4(30.0f, 30.0f, 30.0f, 30.0f));
}

Picture Avatar() {
    Canvas canvas(160, 160);
    const Vec2 c{80.0f, 80.0f};
    canvas.Fill(Circle(c, 76.0f), kInk);
    canvas.Fill(Circle(c, 72.0f), Vertical(8.0f, "#9FD4FF", 152.0f, "#3C7FE0"));
    // At y 146 the shifted shoulders reach about 45 pixels to either side but the disc only about
    // 29, so they are clipped to the disc.
    canvas.Fill(Intersect(Translated(PersonGlyph(c), {0.0f, 16.0f}), Circle(c, 72.0f)), Color::White());
    return Picture::From(canvas);
}

Picture Trophy() {
    Canvas canvas(128, 128);
    const Vec2 c{64.0f, 60.0f};
    Shape trophy = TrophyGlyph(c, 1.1f);
    canvas.FillSoft(Translated(trophy, {0.0f, 4.0f}), kShadow, 5.0f);
    canvas.Fill(Grow(trophy, 3.0f), kInk);
    canvas.Fill(trophy, Vertical(10.0f, "#FFF1A0", 116.0f, "#E39A12"));
    canvas.Fill(Star(c + Vec2(0.0f, -20.0f), 12.0f, 5.0f, 5, 0.0f), Color::White());
    return Picture::From(canvas);
}

Picture Warning() {
    Canvas canvas(160, 144);
    // The offsets add up: along the sides, -6 then +6 puts the yellow face back on these points,
    // and -6 then +10 puts the ink 4 pixels outside them.
    Shape triangle = Grow(Polygon({{80.0f, 16.0f}, {148.0f, 130.0f}, {12.0f, 130.0f}}), -6.0f);
    canvas.Fill(Grow(triangle, 10.0f), kInk);
    canvas.Fill(Grow(triangle, 6.0f), Vertical(10.0f, "#FFE27A", 136.0f, "#F2A516"));
    canvas.Fill(Capsule({80.0f, 52.0f}, {80.0f, 92.0f}, 8.0f), kInk);
    canvas.Fill(Circle({80.0f, 112.0f}, 8.0f), kInk);
    return Picture::From(canvas);
}

// A Wi-Fi fan struck through.
Picture NoNetwork() {
    Canvas canvas(160, 160);
    const Vec2 c{80.0f, 116.0f};
    canvas.Fill(Circle({80.0f, 80.0f}, 76.0f), Vertical(4.0f, "#FF8A8A", 156.0f, "#C8263A"));
    std::vector<Shape> fan{Circle(c, 9.0f)};
    // With y pointing down, -135 to -45 degrees is the quarter facing up. The radii are 20, 40 and
    // 60.
    for (int i = 1; i <= 3; ++i) fan.push_back(Arc(c, 20.0f * float(i), 5.5f, -kPi * 0.75f, -kPi * 0.25f));
    canvas.Fill(Union(fan), Color::White());
    // A wider bar in the background's lower red goes first, leaving a 3 pixel gap between the
    // white bar and the white fan.
    canvas.Fill(Grow(Capsule({40.0f, 40.0f}, {120.0f, 120.0f}, 7.0f), 3.0f), Hex("#C8263A"));
    canvas.Fill(Capsule({40.0f, 40.0f}, {120.0f, 120.0f}, 7.0f), Color::White());
    return Picture::From(canvas);
}

}  // namespace

// A recipe holds a function without arguments, so painters that take some are wrapped in lambdas
// that fix them.
std::vector<SpriteRecipe> HubPopupRecipes() {
    return {
        {"hubpopup", "piggy", Piggy},
        {"hubpopup", "balloon", Balloon},
        {"hubpopup", "banner_daily",
         [] {
             return BannerFace("#FFB347", "#E8621A", GiftGlyph({100.0f, 104.0f}), Hex("#FFF6D8"));
         }},
        {"hubpopup", "banner_login",
         [] {
             return BannerFace("#6FA8FF", "#2A55C8", PersonGlyph({100.0f, 100.0f}), Color::White());
         }},
        {"hubpopup", "banner_leaderboard",
         [] {
             return BannerFace("#B38CFF", "#5B2FC8", TrophyGlyph({100.0f, 96.0f}, 1.2f), Hex("#FFE270"));
         }},
        {"hubpopup", "day_tile", [] { return DayTile(false); }},
        {"hubpopup", "day_tile_top", [] { return DayTile(true); }},
        {"hubpopup", "side_panel", SidePanel},
        {"hubpopup", "panel_row", PanelRow},
        {"hubpopup", "avatar", Avatar},
        {"hubpopup", "trophy", Trophy},
        {"hubpopup", "warning", Warning},
        {"hubpopup", "no_network", NoNetwork},
    };
}

}  // namespace TorviAssets
