/*
 * Paints the "hub" collection: backgrounds, bars, stretchable panels, round icon buttons, card
 * pieces and small symbols. HubRecipes maps names to painters, and a picture is made only when its
 * recipe's paint is called. Icon glyphs are shapes built around kC and coloured by Round, whose
 * centre has the same value; Panel is the one painter here that also returns a border. The
 * painters layer from back to front, typically shadow, dark silhouette, shaded face and details,
 * so the order of the fills matters.
 */
#include "HubArt.h"

#include <cmath>
#include <numbers>

namespace TorviAssets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kInk = {0.10f, 0.08f, 0.20f, 1.0f};
const Color kShadow = {0.0f, 0.0f, 0.0f, 0.35f};
const Color kGold = Hex("#FFD34D");

// The gradient runs straight down, so both points can keep x = 0; top and bottom are canvas rows.
Paint Vertical(float top, float bottom, const char* from, const char* to) {
    return Linear({0.0f, top}, Hex(from), {0.0f, bottom}, Hex(to));
}

// A rounded panel in two shades with a dark rim, filling a w x h picture.
Picture Panel(int w, int h, const char* top, const char* bottom, float corner, float rim = 6.0f) {
    Canvas canvas(w, h);
    const Vec2 c{w / 2.0f, h / 2.0f};
    // Leaves a 4 px transparent margin on all sides for the outer edge.
    const Vec2 half{w / 2.0f - 4.0f, h / 2.0f - 4.0f};
    canvas.Fill(RoundedBox(c, half, corner), kInk);
    // The face is smaller than the dark shape by rim on each side, and that difference is what
    // shows as the rim. Its corner shrinks by half as much.
    canvas.Fill(RoundedBox(c, half - Vec2(rim), corner - rim * 0.5f), Vertical(rim, h - rim, top, bottom));
    // a soft highlight along the top edge
    canvas.Fill(
        RoundedBox(c - Vec2(0.0f, half.y * 0.55f), {half.x - rim * 2.0f, half.y * 0.25f}, corner * 0.6f),
        Color{1.0f, 1.0f, 1.0f, 0.12f});
    // This border reaches the manifest and has to cover the whole rounded corner, which ends 4 +
    // corner from the picture's edge. So rim should not go below 4. A button with corner 40 and
    // rim 5 gets 45 on each side, past the 44 where its curve ends; a banner with 36 and 4 gets
    // exactly 40.
    const float inset = corner + rim;
    return Picture::From(canvas, glm::vec4(inset, inset, inset, inset));
}

Picture Background() {
    Canvas canvas(270, 480);
    // The box is larger than the 270 x 480 canvas by 5 px at the sides and 10 px at the top and
    // bottom, so no edge of it shows in the picture.
    canvas.Fill(RoundedBox({135.0f, 240.0f}, {140.0f, 250.0f}, 0.0f),
                Vertical(0.0f, 480.0f, "#3A1F78", "#120C33"));
    // The multiples of 61 and 97, wrapped to the canvas size, scatter the lights without a random
    // source, so the picture is the same on every run. For i = 5, x is 322 - 270 = 52 and y is 516
    // - 480 = 36. The radius cycles through 1.6, 2.6 and 3.6.
    for (int i = 0; i < 18; ++i) {
        const float x = std::fmod(float(i) * 61.0f + 17.0f, 270.0f);
        const float y = std::fmod(float(i) * 97.0f + 31.0f, 480.0f);
        canvas.FillSoft(Circle({x, y}, 1.6f + float(i % 3)), Color{1.0f, 0.9f, 0.6f, 0.5f}, 2.0f);
    }
    return Picture::From(canvas);
}

Picture Bar(int w, int h, const char* top, const char* bottom) {
    Canvas canvas(w, h);
    // Both boxes reach 8 px past the canvas on the left and right, so the dark rim shows only as 6
    // px strips along the top and bottom and the ends have no vertical edge.
    canvas.Fill(RoundedBox({w / 2.0f, h / 2.0f}, {w / 2.0f + 8.0f, h / 2.0f}, 0.0f), kInk);
    canvas.Fill(RoundedBox({w / 2.0f, h / 2.0f}, {w / 2.0f + 8.0f, h / 2.0f - 6.0f}, 0.0f),
                Vertical(6.0f, h - 6.0f, top, bottom));
    canvas.Fill(Capsule({20.0f, h * 0.28f}, {w - 20.0f, h * 0.28f}, 3.0f), Color{1.0f, 1.0f, 1.0f, 0.15f});
    return Picture::From(canvas);
}

// A round icon face for the bottom bar and the top bar's buttons.
Picture Round(const char* top, const char* bottom, const Shape& glyph, Color glyphColor = Color::White()) {
    Canvas canvas(128, 128);
    // Must stay equal to kC below: the glyph arrives already placed in canvas coordinates and is
    // not moved here.
    const Vec2 c{64.0f, 62.0f};
    canvas.FillSoft(Circle(c + Vec2(0.0f, 5.0f), 56.0f), kShadow, 6.0f);
    canvas.Fill(Circle(c, 58.0f), kInk);
    canvas.Fill(Circle(c, 54.0f),
                Linear(c - Vec2(0.0f, 54.0f), Hex(top), c + Vec2(0.0f, 54.0f), Hex(bottom)));
    canvas.Fill(glyph, glyphColor);
    return Picture::From(canvas);
}

// The common centre of the glyphs that Round paints. They fit only its 128 px canvas; shapes for
// other sizes take their centre as a parameter, as TicketShape and Padlock do.
const Vec2 kC{64.0f, 62.0f};

// The outer stars reach 19 + 8 = 27 px from the centre, which keeps them clear of the frame's
// inner edge at 29.
Shape Reels() {
    std::vector<Shape> parts{
        Subtract(RoundedBox(kC, {34.0f, 24.0f}, 6.0f), RoundedBox(kC, {29.0f, 19.0f}, 3.0f))};
    for (int i = -1; i <= 1; ++i)
        parts.push_back(Star(kC + Vec2(float(i) * 19.0f, 0.0f), 8.0f, 3.5f, 5, -kPi / 2));
    return Union(parts);
}

Shape ScratchGlyph() {
    Shape card = Subtract(RoundedBox(kC, {26.0f, 32.0f}, 5.0f), RoundedBox(kC, {21.0f, 27.0f}, 3.0f));
    return Union({card, Capsule(kC + Vec2(-14.0f, 10.0f), kC + Vec2(14.0f, -14.0f), 4.0f),
                  Capsule(kC + Vec2(-14.0f, 22.0f), kC + Vec2(4.0f, 4.0f), 4.0f)});
}

Shape WheelGlyph() {
    // Six spokes stand 60 degrees apart and run from the hub to 28, just short of the ring's
    // radius of 30. The triangle's tip at 26 above the centre crosses the ring, so the pointer
    // touches the wheel.
    std::vector<Shape> parts{Ring(kC, 30.0f, 4.0f), Circle(kC, 6.0f)};
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * kPi / 3.0f;
        parts.push_back(Capsule(kC, kC + Vec2(std::cos(a), std::sin(a)) * 28.0f, 2.5f));
    }
    parts.push_back(Polygon({kC + Vec2(-7.0f, -40.0f), kC + Vec2(7.0f, -40.0f), kC + Vec2(0.0f, -26.0f)}));
    return Union(parts);
}

// The ball centres are 32 px apart in the lower pair and about 30.5 px from the upper one, just
// over two radii of 15, so the three sit close together but remain readable as separate balls.
Shape LottoGlyph() {
    return Union({Outline(Circle(kC + Vec2(-16.0f, 8.0f), 15.0f), 3.0f),
                  Outline(Circle(kC + Vec2(16.0f, 8.0f), 15.0f), 3.0f),
                  Outline(Circle(kC + Vec2(0.0f, -18.0f), 15.0f), 3.0f),
                  Circle(kC + Vec2(-16.0f, 8.0f), 5.0f), Circle(kC + Vec2(16.0f, 8.0f), 5.0f),
                  Circle(kC + Vec2(0.0f, -18.0f), 5.0f)});
}

// The notches in the left and right edges and the corners scale with the half height: 20 gives a
// notch radius of 7 and a corner of 4. Both the bottom bar's glyph and the raffle ticket picture
// use this outline.
Shape TicketShape(Vec2 c, Vec2 half) {
    Shape body = RoundedBox(c, half, half.y * 0.2f);
    return Subtract(body, Union(Circle(c - Vec2(half.x, 0.0f), half.y * 0.35f),
                                Circle(c + Vec2(half.x, 0.0f), half.y * 0.35f)));
}

Shape TicketGlyph() {
    // A glyph gets a single colour from Round, so the star and the tear line are cut out as holes
    // through which the button's face shows.
    Shape ticket = TicketShape(kC, {34.0f, 20.0f});
    return Subtract(ticket, Union(Star(kC, 11.0f, 4.5f, 5, -kPi / 2),
                                  Capsule(kC + Vec2(18.0f, -14.0f), kC + Vec2(18.0f, 14.0f), 1.5f)));
}

Shape Gear() {
    // Disc and teeth are joined before the hole is cut, so the hole goes through the finished
    // shape.
    std::vector<Shape> parts{Circle(kC, 24.0f)};
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kPi / 4.0f;
        const Vec2 d{std::cos(a), std::sin(a)};
        parts.push_back(Capsule(kC + d * 20.0f, kC + d * 32.0f, 6.5f));
    }
    return Subtract(Union(parts), Circle(kC, 10.0f));
}

Picture Pig() {
    Canvas canvas(160, 128);
    const Vec2 c{80.0f, 68.0f};
    canvas.FillSoft(Ellipse(c + Vec2(0.0f, 8.0f), {62.0f, 44.0f}), kShadow, 6.0f);
    // The parts are joined first so that Grow draws one dark outline round the whole silhouette
    // rather than lines across the places where ear, legs and body meet.
    Shape body = Union({Ellipse(c, {58.0f, 42.0f}), Circle(c + Vec2(-28.0f, -34.0f), 12.0f),
                        RoundedBox(c + Vec2(-30.0f, 38.0f), {9.0f, 12.0f}, 4.0f),
                        RoundedBox(c + Vec2(28.0f, 38.0f), {9.0f, 12.0f}, 4.0f)});
    canvas.Fill(Grow(body, 4.0f), kInk);
    canvas.Fill(body, Linear(c - Vec2(0.0f, 42.0f), Hex("#FFB6D5"), c + Vec2(0.0f, 42.0f), Hex("#E0568F")));
    // The snout lies on the right of the body and its nostrils are painted after it; drawn earlier
    // they would be covered.
    canvas.Fill(Ellipse(c + Vec2(50.0f, 4.0f), {14.0f, 16.0f}), Hex("#F27BAE"));
    canvas.Fill(Circle(c + Vec2(46.0f, 0.0f), 3.0f), kInk);
    canvas.Fill(Circle(c + Vec2(54.0f, 0.0f), 3.0f), kInk);
    canvas.Fill(Circle(c + Vec2(26.0f, -12.0f), 5.0f), kInk);
    canvas.Fill(Capsule(c + Vec2(-14.0f, -36.0f), c + Vec2(10.0f, -36.0f), 4.0f), kInk);
    canvas.Fill(Circle(c + Vec2(0.0f, -60.0f), 13.0f), kGold);
    canvas.Fill(Ring(c + Vec2(0.0f, -60.0f), 13.0f, 2.0f), Hex("#B8860B"));
    return Picture::From(canvas);
}

Picture Coin(bool dollar) {
    Canvas canvas(96, 96);
    const Vec2 c{48.0f, 48.0f};
    // Both coins share the discs and the inner ring, so they have the same size and differ only in
    // colours and the mark in the middle.
    canvas.Fill(Circle(c, 44.0f), dollar ? Hex("#0E6B3A") : Hex("#8A5A00"));
    canvas.Fill(Circle(c, 40.0f),
                dollar
                    ? Linear(c - Vec2(0.0f, 40.0f), Hex("#8CF0B0"), c + Vec2(0.0f, 40.0f), Hex("#22A85A"))
                    : Linear(c - Vec2(0.0f, 40.0f), Hex("#FFE98A"), c + Vec2(0.0f, 40.0f), Hex("#F2A812")));
    canvas.Fill(Ring(c, 31.0f, 2.5f), Color{1.0f, 1.0f, 1.0f, 0.5f});
    if (dollar) {
        // The S is two arcs of 1.3 pi each. The lower one has the upper one's angles minus pi (0.3
        // to -0.7, 1.6 to 0.6) and sits as far below the centre as the other sits above, so the
        // sign is unchanged by a half turn. The upright bar goes through both.
        canvas.Fill(Union({Arc(c + Vec2(0.0f, -8.0f), 11.0f, 4.0f, 0.3f * kPi, 1.6f * kPi),
                           Arc(c + Vec2(0.0f, 8.0f), 11.0f, 4.0f, -0.7f * kPi, 0.6f * kPi),
                           Capsule(c + Vec2(0.0f, -26.0f), c + Vec2(0.0f, 26.0f), 3.0f)}),
                    Color::White());
    } else {
        canvas.Fill(Star(c, 20.0f, 9.0f, 5, -kPi / 2), Color::White());
    }
    return Picture::From(canvas);
}

Picture CardFrame() {
    Canvas canvas(600, 840);
    const Vec2 c{300.0f, 420.0f};
    canvas.FillSoft(RoundedBox(c + Vec2(0.0f, 10.0f), {288.0f, 408.0f}, 40.0f), kShadow, 10.0f);
    // Three nested boxes give the frame: the dark one shows as an 8 px rim, the gold one as a 22
    // px band, and the purple one fills the inside.
    canvas.Fill(RoundedBox(c, {292.0f, 412.0f}, 44.0f), kInk);
    canvas.Fill(RoundedBox(c, {284.0f, 404.0f}, 38.0f), Vertical(16.0f, 824.0f, "#FFE48A", "#E79A12"));
    canvas.Fill(RoundedBox(c, {262.0f, 382.0f}, 28.0f), Vertical(38.0f, 802.0f, "#7A3FD0", "#3A1A80"));
    // Dividing the full turn by 14 keeps the last light one step short of the first, so no two
    // coincide.
    for (int i = 0; i < 14; ++i) {
        const float a = float(i) * 2.0f * kPi / 14.0f;
        canvas.Fill(Circle(c + Vec2(std::cos(a) * 274.0f, std::sin(a) * 394.0f), 5.0f), Color::White());
    }
    return Picture::From(canvas);
}

Picture Tile() {
    Canvas canvas(160, 160);
    const Vec2 c{80.0f, 80.0f};
    canvas.Fill(RoundedBox(c, {76.0f, 76.0f}, 18.0f), Hex("#2A145E"));
    canvas.Fill(RoundedBox(c, {70.0f, 70.0f}, 14.0f), Vertical(10.0f, 150.0f, "#FFFFFF", "#D9D2F2"));
    return Picture::From(canvas);
}

// Every length is multiplied by s; at 1 the body is 56 x 44 px, and LockCover's 3 makes it 168 x
// 132.
Shape Padlock(Vec2 c, float s) {
    // The arc's radius equals the legs' distance from the middle, and both start at the same
    // height, so they meet. The legs end 6 * s below the top of the body, which hides the join.
    Shape shackle = Arc(c - Vec2(0.0f, 14.0f * s), 18.0f * s, 5.0f * s, kPi, 2.0f * kPi);
    Shape legs = Union(Capsule(c + Vec2(-18.0f * s, -14.0f * s), c + Vec2(-18.0f * s, 0.0f), 5.0f * s),
                       Capsule(c + Vec2(18.0f * s, -14.0f * s), c + Vec2(18.0f * s, 0.0f), 5.0f * s));
    Shape body = Subtract(RoundedBox(c + Vec2(0.0f, 16.0f * s), {28.0f * s, 22.0f * s}, 6.0f * s),
                          Capsule(c + Vec2(0.0f, 10.0f * s), c + Vec2(0.0f, 22.0f * s), 4.0f * s));
    return Union({shackle, legs, body});
}

Picture LockCover() {
    Canvas canvas(560, 800);
    const Vec2 c{280.0f, 400.0f};
    // An alpha of 0.86 lets a little of what lies behind show through. At the same scale as
    // CardFrame and centred on it, this box covers the purple inside and leaves the outer part of
    // the gold band visible.
    canvas.Fill(RoundedBox(c, {272.0f, 392.0f}, 30.0f), Color{0.06f, 0.04f, 0.14f, 0.86f});
    canvas.Fill(Outline(RoundedBox(c, {252.0f, 372.0f}, 22.0f), 3.0f), Color{1.0f, 0.83f, 0.3f, 0.7f});
    canvas.Fill(Padlock(c - Vec2(0.0f, 130.0f), 3.0f), kGold);
    return Picture::From(canvas);
}

Picture NoCard() {
    Canvas canvas(600, 840);
    const Vec2 c{300.0f, 420.0f};
    // Has the canvas, outer box and corner sizes of CardFrame, so one can take the other's place
    // without a shift.
    canvas.Fill(RoundedBox(c, {292.0f, 412.0f}, 44.0f), kInk);
    canvas.Fill(RoundedBox(c, {284.0f, 404.0f}, 38.0f), Vertical(16.0f, 824.0f, "#5B5F7A", "#2B2E44"));
    // The cells are 120 px wide at a pitch of 150, which leaves gaps of 30. The added 60 moves the
    // grid down: its top edge is 150 px above the centre, while the hourglass ends 160 px above
    // it.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            canvas.Fill(RoundedBox(c + Vec2(float(col - 1) * 150.0f, float(row - 1) * 150.0f + 60.0f),
                                   {60.0f, 60.0f}, 12.0f),
                        Color{1.0f, 1.0f, 1.0f, 0.08f});
    // an hourglass: the next set comes later
    const Vec2 h = c - Vec2(0.0f, 230.0f);
    // Two trapezoids meet in a neck 12 px wide, and the capsules close the top and bottom.
    canvas.Fill(Union({Polygon({h + Vec2(-50.0f, -60.0f), h + Vec2(50.0f, -60.0f), h + Vec2(6.0f, 0.0f),
                                h + Vec2(-6.0f, 0.0f)}),
                       Polygon({h + Vec2(-6.0f, 0.0f), h + Vec2(6.0f, 0.0f), h + Vec2(50.0f, 60.0f),
                                h + Vec2(-50.0f, 60.0f)}),
                       Capsule(h + Vec2(-60.0f, -64.0f), h + Vec2(60.0f, -64.0f), 6.0f),
                       Capsule(h + Vec2(-60.0f, 64.0f), h + Vec2(60.0f, 64.0f), 6.0f)}),
                kGold);
    return Picture::From(canvas);
}

Picture RaffleTicket() {
    Canvas canvas(128, 128);
    const Vec2 c{64.0f, 64.0f};
    Shape ticket = TicketShape(c, {56.0f, 34.0f});
    // Shadow, outline and face all derive from the same ticket shape, so a change to its size
    // carries through to each of them.
    canvas.FillSoft(Translated(ticket, {0.0f, 4.0f}), kShadow, 4.0f);
    canvas.Fill(Grow(ticket, 3.0f), kInk);
    canvas.Fill(ticket, Linear(c - Vec2(0.0f, 34.0f), Hex("#FF8A8A"), c + Vec2(0.0f, 34.0f), Hex("#D72E4F")));
    canvas.Fill(Star(c, 20.0f, 8.5f, 5, -kPi / 2), kGold);
    return Picture::From(canvas);
}

// The corner and rim set here also fix the border at 45 px, leaving a middle of 230 x 30 in the
// 320 x 120 picture.
Picture Button(const char* top, const char* bottom) {
    return Panel(320, 120, top, bottom, 40.0f, 5.0f);
}

Picture Glow() {
    Canvas canvas(192, 192);
    // The colour's alpha reaches 0 at the circle's own radius of 92, so the glow fades out without
    // a visible edge.
    canvas.Fill(Circle({96.0f, 96.0f}, 92.0f), Radial({96.0f, 96.0f}, 92.0f, Color{1.0f, 0.86f, 0.35f, 0.9f},
                                                      Color{1.0f, 0.6f, 0.1f, 0.0f}));
    return Picture::From(canvas);
}

Shape House() {
    // The walls start 2 px above the roof's base, which closes the seam. The door's opening ends
    // level with the bottom of the walls.
    return Union(Polygon({kC + Vec2(0.0f, -34.0f), kC + Vec2(34.0f, -4.0f), kC + Vec2(-34.0f, -4.0f)}),
                 Subtract(RoundedBox(kC + Vec2(0.0f, 14.0f), {24.0f, 20.0f}, 3.0f),
                          RoundedBox(kC + Vec2(0.0f, 22.0f), {7.0f, 12.0f}, 2.0f)));
}

Picture Clock() {
    Canvas canvas(64, 64);
    const Vec2 c{32.0f, 32.0f};
    canvas.Fill(Circle(c, 28.0f), Color::White());
    canvas.Fill(Ring(c, 24.0f, 3.0f), kInk);
    canvas.Fill(Union(Capsule(c, c + Vec2(0.0f, -16.0f), 3.0f), Capsule(c, c + Vec2(12.0f, 0.0f), 3.0f)),
                kInk);
    return Picture::From(canvas);
}

}  // namespace

// The order here is the order of the entries in the hub manifest. Two names are easy to mix up:
// nav_home shows the reels, while home shows the house.
std::vector<SpriteRecipe> HubRecipes() {
    return {
        {"hub", "background", Background},
        {"hub", "bar_top", [] { return Bar(540, 90, "#5A2FB0", "#2D1670"); }},
        {"hub", "bar_bottom", [] { return Bar(540, 110, "#2D1670", "#170B40"); }},
        {"hub", "nav_home", [] { return Round("#FF8AC4", "#D0347E", Reels()); }},
        {"hub", "nav_scratch", [] { return Round("#7CC4FF", "#2F6FE0", ScratchGlyph()); }},
        {"hub", "nav_spin", [] { return Round("#FFC46B", "#E07A12", WheelGlyph()); }},
        {"hub", "nav_lotto", [] { return Round("#8CEB5A", "#2E9E2A", LottoGlyph()); }},
        {"hub", "nav_raffle", [] { return Round("#B49CFF", "#6A4FD8", TicketGlyph()); }},
        {"hub", "nav_front", Glow},
        {"hub", "setting", [] { return Round("#C9CED8", "#6A7282", Gear()); }},
        {"hub", "help",
         [] {
             // The question mark is three quarters of a circle with a dot beneath it, both white
             // through Round.
             return Round("#7CE0FF", "#1E8AC0",
                          Union(Arc(kC + Vec2(0.0f, -10.0f), 14.0f, 5.0f, -kPi, 0.5f * kPi),
                                Circle(kC + Vec2(0.0f, 26.0f), 5.5f)));
         }},
        {"hub", "home", [] { return Round("#FFC46B", "#E07A12", House()); }},
        {"hub", "pig", Pig},
        {"hub", "token", [] { return Coin(false); }},
        {"hub", "dollar", [] { return Coin(true); }},
        {"hub", "counter", [] { return Panel(300, 80, "#241052", "#140833", 36.0f, 4.0f); }},
        {"hub", "card_frame", CardFrame},
        {"hub", "card_tile", Tile},
        {"hub", "lock_cover", LockCover},
        {"hub", "no_card", NoCard},
        {"hub", "raffle_ticket", RaffleTicket},
        {"hub", "btn_green", [] { return Button("#8CEB5A", "#2E9E2A"); }},
        {"hub", "btn_red", [] { return Button("#FF8A8A", "#C8283E"); }},
        {"hub", "btn_gold", [] { return Button("#FFE48A", "#E79A12"); }},
        {"hub", "panel", [] { return Panel(400, 300, "#5A2FB0", "#2D1670", 40.0f); }},
        {"hub", "banner", [] { return Panel(500, 90, "#FF8AC4", "#B0246A", 36.0f, 4.0f); }},
        {"hub", "clock", Clock},
    };
}

}  // namespace TorviAssets
