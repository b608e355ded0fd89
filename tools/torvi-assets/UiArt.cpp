/*
 * Draws the interface sprites from code: a function per sprite makes a Canvas, paints it from back
 * to front and hands it to Picture::From, and UiSprites pairs these functions with names. The
 * usual stack is a soft shadow, a grown copy of the shape as outline, the shape itself with a
 * gradient, then highlights, so reordering fills hides layers. Shapes are independent of the
 * canvas, which lets one shape serve several layers. Sizes are in canvas units with y pointing
 * down.
 */
#include "UiArt.h"

#include <cmath>
#include <numbers>

#include "Glyphs.h"

namespace TorviAssets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kInk = {0.12f, 0.10f, 0.18f, 1.0f};
const Color kShadow = {0.0f, 0.0f, 0.0f, 0.3f};

// Holds only pointers, so the strings must outlive the Button call; the callers here pass
// literals.
struct ButtonColors {
    const char* top;
    const char* bottom;
    const char* lip;
};

Picture Button(ButtonColors colors) {
    const int w = 256, h = 112;
    Canvas canvas(w, h);
    // The face spans y 8 to 96 instead of sitting in the middle, because the lip below it reaches
    // 104, the outline 106 and the shadow's shape 107 of the 112 units.
    Vec2 centre{w / 2.0f, h / 2.0f - 4.0f};
    Vec2 half{w / 2.0f - 6.0f, h / 2.0f - 12.0f};
    Shape face = RoundedBox(centre, half, 40.0f);
    Shape lip = Translated(face, {0.0f, 8.0f});
    canvas.FillSoft(Translated(face, {0.0f, 11.0f}), kShadow, 6.0f);
    // One outline goes round face and lip together. The lip is painted before the face, so only
    // the part that sticks out below stays visible.
    canvas.Fill(Grow(Union(face, lip), 2.0f), kInk);
    canvas.Fill(lip, Hex(colors.lip));
    canvas.Fill(face, Linear({0.0f, centre.y - half.y}, Hex(colors.top), {0.0f, centre.y + half.y},
                             Hex(colors.bottom)));
    // The shrunken face keeps the gloss 6 units inside the edge, and the second box limits it to
    // the upper half: it ends near y 48.5, above the centre at 52.
    Shape gloss = Intersect(Grow(face, -6.0f), RoundedBox(centre - Vec2(0.0f, half.y * 0.5f),
                                                          {half.x - 14.0f, half.y * 0.42f}, 24.0f));
    canvas.Fill(gloss, Color{1, 1, 1, 0.28f});
    return Picture::From(canvas, {56.0f, 48.0f, 56.0f, 40.0f});
}

Picture Panel() {
    const int size = 256;
    Canvas canvas(size, size);
    Vec2 c{size / 2.0f};
    Shape outer = RoundedBox(c, Vec2(size / 2.0f - 6.0f), 44.0f);
    canvas.FillSoft(Translated(outer, {0.0f, 6.0f}), kShadow, 8.0f);
    canvas.Fill(outer, Linear({0.0f, 0.0f}, Hex("#6A5AD8"), {0.0f, float(size)}, Hex("#3D2F9A")));
    // Shrinking by 14 leaves a frame from 6 to 20 units at each side, which is why the inner
    // gradient starts at 20 and stops at size - 20. The grown fill that follows takes 2 units of
    // that frame as a dividing line.
    Shape inner = Grow(outer, -14.0f);
    canvas.Fill(Grow(inner, 2.0f), Hex("#2A1F6E"));
    canvas.Fill(inner, Linear({0.0f, 20.0f}, Hex("#FFFDF6"), {0.0f, float(size) - 20.0f}, Hex("#F3E9D6")));
    return Picture::From(canvas, glm::vec4(72.0f));
}

Picture DarkPanel() {
    const int size = 128;
    Canvas canvas(size, size);
    canvas.Fill(RoundedBox(Vec2(size / 2.0f), Vec2(size / 2.0f - 2.0f), 30.0f), Color{0, 0, 0, 0.55f});
    return Picture::From(canvas, glm::vec4(40.0f));
}

Picture Coin() {
    Canvas canvas(128, 128);
    Vec2 c{64.0f};
    // The shadow's shape is 2 units smaller than the rim but 4 lower, so it reaches y 126 and
    // still fits the 128-unit canvas.
    canvas.FillSoft(Circle(c + Vec2(0.0f, 4.0f), 58.0f), kShadow, 6.0f);
    canvas.Fill(Circle(c, 60.0f), Hex("#7A4A00"));
    // Radius 56 over 60 leaves a 4-unit rim. The gradient is centred up and to the left of the
    // coin, as if lit from there.
    canvas.Fill(Circle(c, 56.0f), Radial(c - Vec2(18.0f), 80.0f, Hex("#FFF3A0"), Hex("#E09A10")));
    canvas.Fill(Ring(c, 42.0f, 3.0f), Hex("#B8760A"));
    Shape star = Star(c + Vec2(0.0f, 3.0f), 28.0f, 12.0f, 5, 0.0f);
    // The same star 2.5 units lower, painted first, shows as an edge beneath the star and makes it
    // look raised.
    canvas.Fill(Translated(star, {0.0f, 2.5f}), Hex("#A86A06"));
    canvas.Fill(star, Hex("#FFE270"));
    return Picture::From(canvas);
}

Picture Token() {
    Canvas canvas(128, 128);
    Vec2 c{64.0f};
    canvas.FillSoft(Circle(c + Vec2(0.0f, 4.0f), 58.0f), kShadow, 6.0f);
    canvas.Fill(Circle(c, 60.0f), Hex("#2C0F6E"));
    canvas.Fill(Circle(c, 56.0f), Radial(c - Vec2(16.0f), 80.0f, Hex("#B98CFF"), Hex("#6A2FD6")));
    Shape band = Ring(c, 48.0f, 7.0f);
    // Eight marks, 45 degrees apart. Each disc spans radius 39 to 57 and the band trims it to 41
    // to 55, so the ends of a mark follow the ring. Neighbouring centres are about 37 units apart,
    // so the 18-unit discs do not touch.
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * kPi / 4.0f;
        Vec2 at = c + 48.0f * Vec2(std::cos(a), std::sin(a));
        canvas.Fill(Intersect(band, Circle(at, 9.0f)), Color{1, 1, 1, 0.9f});
    }
    canvas.Fill(Circle(c, 34.0f), Hex("#4A1AA8"));
    Shape gem = Glyph(11, c, 22.0f);
    canvas.Fill(gem, Linear(c - Vec2(0.0f, 22.0f), Hex("#E6FFFF"), c + Vec2(0.0f, 22.0f), Hex("#38D6E8")));
    return Picture::From(canvas);
}

Shape DollarSign(Vec2 c, float r) {
    // The S is two arcs of 240 degrees that meet at c. With y down, the upper one starts at the
    // bottom of its bowl and runs left and over the top to the upper right; the lower one starts
    // at the top of its bowl and runs right and under to the lower left. The upper start is
    // written as -1.5 pi, not pi / 2, because Arc needs `to` above `from`. The S reaches 0.64 r
    // from c and the bar 0.89 r.
    float bowl = 0.27f * r, stroke = 0.1f * r;
    return Union({Arc(c - Vec2(0.0f, bowl), bowl, stroke, -1.5f * kPi, -kPi / 6.0f),
                  Arc(c + Vec2(0.0f, bowl), bowl, stroke, -kPi / 2.0f, 5.0f * kPi / 6.0f),
                  Capsule(c - Vec2(0.0f, 0.82f * r), c + Vec2(0.0f, 0.82f * r), 0.07f * r)});
}

Picture Dollar() {
    Canvas canvas(128, 128);
    Vec2 c{64.0f};
    canvas.FillSoft(Circle(c + Vec2(0.0f, 4.0f), 58.0f), kShadow, 6.0f);
    canvas.Fill(Circle(c, 60.0f), Hex("#0E5A22"));
    canvas.Fill(Circle(c, 56.0f), Radial(c - Vec2(16.0f), 80.0f, Hex("#9CF29A"), Hex("#21A344")));
    Shape sign = DollarSign(c, 48.0f);
    canvas.Fill(Translated(Grow(sign, 3.0f), {0.0f, 2.0f}), Hex("#0E5A22"));
    canvas.Fill(sign, Color::White());
    return Picture::From(canvas);
}

Picture Ticket() {
    const int w = 160, h = 112;
    Canvas canvas(w, h);
    Vec2 c{w / 2.0f, h / 2.0f};
    // The notch circles are centred on the body's side edges, x = 8 and x = 152, so half of each
    // bites into the ticket. Shadow and outline are made from the cut shape and follow the
    // notches.
    Shape body = Subtract(RoundedBox(c, {w / 2.0f - 8.0f, h / 2.0f - 14.0f}, 12.0f),
                          Union(Circle({8.0f, c.y}, 14.0f), Circle({float(w) - 8.0f, c.y}, 14.0f)));
    canvas.FillSoft(Translated(body, {0.0f, 4.0f}), kShadow, 6.0f);
    canvas.Fill(Grow(body, 3.0f), Hex("#7A2E00"));
    canvas.Fill(body, Linear({0.0f, 14.0f}, Hex("#FFD166"), {0.0f, float(h) - 14.0f}, Hex("#F77F00")));
    // Gives eight dots, from y 22 to y 92, inside the body's span of 14 to 98.
    for (float y = 22.0f; y < float(h) - 18.0f; y += 10.0f)
        canvas.Fill(Circle({52.0f, y}, 2.5f), Hex("#7A2E00"));
    Shape star = Star({102.0f, c.y + 2.0f}, 26.0f, 11.0f, 5, 0.0f);
    canvas.Fill(Grow(star, 2.5f), Hex("#7A2E00"));
    canvas.Fill(star, Color::White());
    return Picture::From(canvas);
}

Picture StarIcon(bool lit) {
    Canvas canvas(128, 128);
    Vec2 c{64.0f, 68.0f};
    // Growing the star rounds its tips. Both states use this one shape, so switching between them
    // changes colours only.
    Shape star = Grow(Star(c, 54.0f, 24.0f, 5, 0.0f), 2.0f);
    canvas.FillSoft(Translated(star, {0.0f, 4.0f}), kShadow, 6.0f);
    canvas.Fill(Grow(star, 4.0f), lit ? Hex("#8A4B00") : Hex("#4A4E58"));
    canvas.Fill(star,
                lit ? Linear(c - Vec2(0.0f, 54.0f), Hex("#FFF07A"), c + Vec2(0.0f, 40.0f), Hex("#FFA800"))
                    : Linear(c - Vec2(0.0f, 54.0f), Hex("#D8DCE4"), c + Vec2(0.0f, 40.0f), Hex("#9AA0AC")));
    canvas.Fill(Intersect(star, Circle(c + Vec2(-16.0f, -26.0f), 30.0f)), Color{1, 1, 1, 0.3f});
    return Picture::From(canvas);
}

Picture Lock() {
    Canvas canvas(128, 128);
    Vec2 c{64.0f, 64.0f};
    // With y down, pi to 2 pi is the upper half of the ring. The legs continue from its ends at x
    // = 40 and x = 88 down to y 74, below the body's top at y 58, so the body painted later hides
    // where they stop.
    Shape shackle = Union({Arc(c - Vec2(0.0f, 14.0f), 24.0f, 7.0f, kPi, 2.0f * kPi),
                           Capsule(c + Vec2(-24.0f, -14.0f), c + Vec2(-24.0f, 10.0f), 7.0f),
                           Capsule(c + Vec2(24.0f, -14.0f), c + Vec2(24.0f, 10.0f), 7.0f)});
    Shape body = RoundedBox(c + Vec2(0.0f, 24.0f), {38.0f, 30.0f}, 9.0f);
    Shape keyhole =
        Union(Circle(c + Vec2(0.0f, 18.0f), 7.0f), RoundedBox(c + Vec2(0.0f, 30.0f), {3.5f, 10.0f}, 2.0f));
    canvas.FillSoft(Translated(Union(shackle, body), {0.0f, 4.0f}), kShadow, 6.0f);
    canvas.Fill(Grow(Union(shackle, body), 3.5f), kInk);
    canvas.Fill(shackle, Linear(c - Vec2(0.0f, 40.0f), Hex("#F2F4F8"), c, Hex("#8E97A6")));
    canvas.Fill(Subtract(body, keyhole), Linear(c, Hex("#FFD95A"), c + Vec2(0.0f, 54.0f), Hex("#D98A00")));
    canvas.Fill(keyhole, Hex("#5A3200"));
    return Picture::From(canvas);
}

Picture Check() {
    Canvas canvas(128, 128);
    // Both strokes share the point (52, 90) and the same radius, so their round ends form a smooth
    // corner.
    Shape mark = Union(Capsule({28.0f, 66.0f}, {52.0f, 90.0f}, 11.0f),
                       Capsule({52.0f, 90.0f}, {100.0f, 36.0f}, 11.0f));
    canvas.FillSoft(Translated(mark, {0.0f, 4.0f}), kShadow, 6.0f);
    canvas.Fill(Grow(mark, 4.0f), Hex("#0E4A16"));
    canvas.Fill(mark, Linear({0.0f, 30.0f}, Hex("#A8F07A"), {0.0f, 100.0f}, Hex("#2DB34A")));
    return Picture::From(canvas);
}

Picture Close() {
    Canvas canvas(96, 96);
    // Two units above the middle of the canvas, to make room for the shadow, whose shape reaches y
    // 92 of 96.
    Vec2 c{48.0f, 46.0f};
    canvas.FillSoft(Circle(c + Vec2(0.0f, 4.0f), 42.0f), kShadow, 6.0f);
    canvas.Fill(Circle(c, 44.0f), kInk);
    canvas.Fill(Circle(c, 40.0f),
                Linear(c - Vec2(0.0f, 40.0f), Hex("#FF8A7A"), c + Vec2(0.0f, 40.0f), Hex("#D62839")));
    Shape cross = Union(Capsule(c + Vec2(-16.0f), c + Vec2(16.0f), 7.0f),
                        Capsule(c + Vec2(-16.0f, 16.0f), c + Vec2(16.0f, -16.0f), 7.0f));
    canvas.Fill(cross, Color::White());
    return Picture::From(canvas);
}

Picture Back() {
    Canvas canvas(96, 96);
    Vec2 c{48.0f, 46.0f};
    canvas.FillSoft(Circle(c + Vec2(0.0f, 4.0f), 42.0f), kShadow, 6.0f);
    canvas.Fill(Circle(c, 44.0f), kInk);
    canvas.Fill(Circle(c, 40.0f),
                Linear(c - Vec2(0.0f, 40.0f), Hex("#7CC4FF"), c + Vec2(0.0f, 40.0f), Hex("#2F6FE0")));
    // The three strokes meet at the tip, (32, 46); the two head strokes run back from it at 45
    // degrees.
    Shape arrow = Union({Capsule(c + Vec2(-16.0f, 0.0f), c + Vec2(18.0f, 0.0f), 6.5f),
                         Capsule(c + Vec2(-16.0f, 0.0f), c + Vec2(0.0f, -16.0f), 6.5f),
                         Capsule(c + Vec2(-16.0f, 0.0f), c + Vec2(0.0f, 16.0f), 6.5f)});
    canvas.Fill(arrow, Color::White());
    return Picture::From(canvas);
}

Picture White() {
    Canvas canvas(32, 32);
    // A half size of 17 reaches one unit past the canvas on every side, so the shape's
    // anti-aliased edge falls outside and the border pixels are fully covered.
    canvas.Fill(RoundedBox(Vec2(16.0f), Vec2(17.0f), 0.0f), Color::White());
    return Picture::From(canvas, glm::vec4(8.0f));
}

Picture Dot() {
    Canvas canvas(32, 32);
    canvas.Fill(Circle(Vec2(16.0f), 14.0f), Color::White());
    return Picture::From(canvas);
}

Picture Spinner() {
    Canvas canvas(128, 128);
    Vec2 c{64.0f};
    // White ring fading around the turn; the head (brightest end) sits at the top.
    canvas.Fill(Ring(c, 48.0f, 9.0f), [c](Vec2 p) {
        Vec2 d = p - c;
        // atan2 gives -pi / 2 at the top, which the added quarter turns into 0; right is 0.25,
        // bottom 0.5 and left 0.75. The upper left quarter comes out negative, for example -0.125,
        // and subtracting the floor wraps that to 0.875.
        float turn = std::atan2(d.y, d.x) / (2.0f * kPi) + 0.25f;  // 0 at the top, clockwise
        turn -= std::floor(turn);
        return Color{1.0f, 1.0f, 1.0f, turn};
    });
    // Covers the seam where the opacity jumps from nearly 1 to 0. Its radius equals the ring's
    // half width, so the head gets a round end.
    canvas.Fill(Circle(c + Vec2(0.0f, -48.0f), 9.0f), Color::White());
    return Picture::From(canvas);
}

Picture Ball() {
    Canvas canvas(128, 128);
    Vec2 c{64.0f};
    canvas.Fill(Circle(c, 60.0f), Radial(c - Vec2(20.0f), 90.0f, Hex("#FFB199"), Hex("#C81E0A")));
    canvas.FillSoft(Circle(c - Vec2(22.0f), 14.0f), Color{1, 1, 1, 0.8f}, 14.0f);
    // Runs from 57.5 to 60.5 and so straddles the ball's edge at 60, darkening the rim.
    canvas.Fill(Ring(c, 59.0f, 1.5f), Color{0.3f, 0.0f, 0.0f, 0.6f});
    return Picture::From(canvas);
}

Picture Cell() {
    const int size = 160;
    Canvas canvas(size, size);
    Vec2 c{size / 2.0f};
    Shape outer = RoundedBox(c, Vec2(size / 2.0f - 4.0f), 28.0f);
    canvas.Fill(outer, Hex("#3D2F9A"));
    // Leaves a 5-unit border of the fill below.
    canvas.Fill(Grow(outer, -5.0f),
                Linear({0.0f, 0.0f}, Hex("#8C7CF0"), {0.0f, float(size)}, Hex("#5A48C8")));
    return Picture::From(canvas, glm::vec4(40.0f));
}

Picture SelectFrame() {
    const int size = 160;
    Canvas canvas(size, size);
    Vec2 c{size / 2.0f};
    // The band reaches 74 of the 80 units from centre to canvas edge, which leaves 6 for the glow.
    // Inside the band nothing solid is painted, so the frame can lie over other art.
    Shape frame = Outline(RoundedBox(c, Vec2(size / 2.0f - 12.0f), 26.0f), 6.0f);
    canvas.FillSoft(frame, Hex("#FFF59A").WithAlpha(0.7f), 12.0f);
    canvas.Fill(frame, Hex("#FFD23F"));
    return Picture::From(canvas, glm::vec4(44.0f));
}

}  // namespace

// Button and StarIcon take arguments, so lambdas without captures supply them; the other functions
// are listed directly.
std::vector<UiSprite> UiSprites() {
    return {
        {"btn_green",
         [] {
             return Button({"#8CEB5A", "#35B02E", "#1E6E1A"});
         }},
        {"btn_blue",
         [] {
             return Button({"#7CC4FF", "#2F7BE8", "#1D4AA0"});
         }},
        {"btn_grey",
         [] {
             return Button({"#E1E4EA", "#A3AAB6", "#6B7380"});
         }},
        {"panel", Panel},
        {"panel_dark", DarkPanel},
        {"coin", Coin},
        {"token", Token},
        {"dollar", Dollar},
        {"ticket", Ticket},
        {"star", [] { return StarIcon(true); }},
        {"star_off", [] { return StarIcon(false); }},
        {"lock", Lock},
        {"check", Check},
        {"close", Close},
        {"back", Back},
        {"white", White},
        {"dot", Dot},
        {"spinner", Spinner},
        {"ball", Ball},
        {"cell", Cell},
        {"select_frame", SelectFrame},
    };
}

}  // namespace TorviAssets
