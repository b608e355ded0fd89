/*
 * Paints the round buttons, the two switch faces and the light beam of the "home" collection from
 * vector shapes. HomeRecipes pairs names with painters and draws nothing itself; the painting
 * happens when a recipe's paint is called. For a button, a glyph function returns one Shape in
 * canvas coordinates around kCentre and RoundIcon lays it over the shaded disc, so glyphs and disc
 * depend on the same centre. Switch and Beam have their own canvases and do not use it.
 */
#include "HomeArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace TorviAssets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kIconSize = 128;
const Color kInk = {0.12f, 0.10f, 0.18f, 1.0f};
const Color kShadow = {0.0f, 0.0f, 0.0f, 0.3f};
// Two pixels above the middle of the 128 px canvas: the dark disc of radius 58 spans y 4 to 120,
// which leaves more room below for the shadow. Glyph offsets count from here, with y growing
// downwards.
const Vec2 kCentre{64.0f, 62.0f};

// A round button face in two shades with `glyph` drawn on it in white.
Picture RoundIcon(const char* top, const char* bottom, const Shape& glyph) {
    Canvas canvas(kIconSize, kIconSize);
    canvas.FillSoft(Circle(kCentre + Vec2(0.0f, 5.0f), 56.0f), kShadow, 6.0f);
    canvas.Fill(Circle(kCentre, 58.0f), kInk);
    canvas.Fill(Circle(kCentre, 54.0f),
                Linear(kCentre - Vec2(0.0f, 54.0f), Hex(top), kCentre + Vec2(0.0f, 54.0f), Hex(bottom)));
    canvas.Fill(glyph, Color::White());
    return Picture::From(canvas);
}

// The box ends at x = -10 and the cone starts at x = -14, so the two overlap and the union shows
// no seam.
Shape Speaker() {
    const Vec2 c = kCentre;
    return Union(RoundedBox(c + Vec2(-18.0f, 0.0f), {8.0f, 10.0f}, 2.0f),
                 Polygon({c + Vec2(-14.0f, -10.0f), c + Vec2(4.0f, -26.0f), c + Vec2(4.0f, 26.0f),
                          c + Vec2(-14.0f, 10.0f)}));
}

// The arcs are centred 4 px to the right, level with the wide end of the speaker's cone, so they
// spread from its mouth.
Shape Waves() {
    const Vec2 c = kCentre + Vec2(4.0f, 0.0f);
    return Union(Arc(c, 14.0f, 3.5f, -0.8f, 0.8f), Arc(c, 26.0f, 3.5f, -0.8f, 0.8f));
}

// The ends lie about 42.4 px from the centre (30 across, 30 down), inside the button's face of
// radius 54.
Shape Slash() {
    return Capsule(kCentre + Vec2(-30.0f, -30.0f), kCentre + Vec2(30.0f, 30.0f), 5.0f);
}

// Each stem stands 1 px inside the right edge of its note head (-14 + 11 = -3 against -4). Both
// are 42 px long, so the bar across the top rises by the same 6 px as the heads.
Shape NoteGlyph() {
    const Vec2 c = kCentre;
    return Union({Ellipse(c + Vec2(-14.0f, 20.0f), {11.0f, 8.0f}),
                  Ellipse(c + Vec2(16.0f, 14.0f), {11.0f, 8.0f}),
                  Capsule(c + Vec2(-4.0f, 20.0f), c + Vec2(-4.0f, -22.0f), 3.0f),
                  Capsule(c + Vec2(26.0f, 14.0f), c + Vec2(26.0f, -28.0f), 3.0f),
                  Capsule(c + Vec2(-4.0f, -22.0f), c + Vec2(26.0f, -28.0f), 5.0f)});
}

Shape Gear() {
    const Vec2 c = kCentre;
    // The teeth start at 20, inside the disc of radius 24, so they join it without a gap. The hole
    // is cut from the finished union and lets the button's face show through.
    std::vector<Shape> parts{Circle(c, 24.0f)};
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kPi / 4.0f;
        const Vec2 d{std::cos(a), std::sin(a)};
        parts.push_back(Capsule(c + d * 20.0f, c + d * 32.0f, 6.5f));
    }
    return Subtract(Union(parts), Circle(c, 10.0f));
}

Shape Cart() {
    const Vec2 c = kCentre;
    // The basket narrows from 56 px at the top to 40 px below, and the handle ends exactly on its
    // upper left corner.
    Shape basket = Polygon(
        {c + Vec2(-26.0f, -16.0f), c + Vec2(30.0f, -16.0f), c + Vec2(22.0f, 10.0f), c + Vec2(-18.0f, 10.0f)});
    return Union({basket, Capsule(c + Vec2(-36.0f, -26.0f), c + Vec2(-26.0f, -16.0f), 4.0f),
                  Circle(c + Vec2(-12.0f, 22.0f), 6.0f), Circle(c + Vec2(16.0f, 22.0f), 6.0f)});
}

Shape ShareGlyph() {
    const Vec2 c = kCentre;
    const Vec2 a = c + Vec2(-20.0f, 0.0f), b = c + Vec2(18.0f, -20.0f), d = c + Vec2(18.0f, 20.0f);
    return Union(
        {Circle(a, 9.0f), Circle(b, 9.0f), Circle(d, 9.0f), Capsule(a, b, 3.5f), Capsule(a, d, 3.5f)});
}

Shape Phone() {
    const Vec2 c = kCentre;
    Shape body = Subtract(RoundedBox(c, {16.0f, 28.0f}, 5.0f), RoundedBox(c, {11.0f, 20.0f}, 2.0f));
    return Union({body, Arc(c, 30.0f, 3.0f, -0.5f, 0.5f), Arc(c, 30.0f, 3.0f, kPi - 0.5f, kPi + 0.5f)});
}

Shape Reels() {
    const Vec2 c = kCentre;
    std::vector<Shape> parts;
    for (int i = -1; i <= 1; ++i)
        parts.push_back(Outline(RoundedBox(c + Vec2(i * 18.0f, 0.0f), {7.0f, 20.0f}, 3.0f), 2.5f));
    parts.push_back(Star(c + Vec2(0.0f, -34.0f), 9.0f, 4.0f, 5, 0.0f));
    return Union(parts);
}

Shape Cash() {
    const Vec2 c = kCentre;
    Shape note = Subtract(RoundedBox(c, {32.0f, 20.0f}, 4.0f), RoundedBox(c, {27.0f, 15.0f}, 2.0f));
    return Union(note, Outline(Circle(c, 9.0f), 2.5f));
}

Picture Switch(bool on) {
    Canvas canvas(192, 96);
    const Vec2 c{96.0f, 48.0f};
    // A corner radius equal to the half height of 40 makes both ends of the track half circles.
    Shape track = RoundedBox(c, {88.0f, 40.0f}, 40.0f);
    canvas.FillSoft(Translated(track, {0.0f, 4.0f}), kShadow, 5.0f);
    canvas.Fill(Grow(track, 3.0f), kInk);
    canvas.Fill(track,
                on ? Linear(c - Vec2(0.0f, 40.0f), Hex("#8CEB5A"), c + Vec2(0.0f, 40.0f), Hex("#35B02E"))
                   : Linear(c - Vec2(0.0f, 40.0f), Hex("#C9CED8"), c + Vec2(0.0f, 40.0f), Hex("#8A92A0")));
    // 48 is the track's half width minus its end radius (88 - 40), so the knob is concentric with
    // the rounded end. With radius 33 it keeps a 7 px margin all round.
    const Vec2 knob = c + Vec2(on ? 48.0f : -48.0f, 0.0f);
    canvas.Fill(Circle(knob, 33.0f), Color::White());
    canvas.Fill(Ring(knob, 33.0f, 1.5f), Color{0, 0, 0, 0.25f});
    return Picture::From(canvas);
}

// One light beam: a white wedge from the bottom centre, brightest along its axis and fading outwards.
Picture Beam() {
    constexpr int w = 128, h = 512;
    Canvas canvas(w, h);
    const Vec2 foot{w / 2.0f, float(h)};
    Shape wedge =
        Polygon({foot + Vec2(-6.0f, 0.0f), foot + Vec2(6.0f, 0.0f), Vec2(w - 4.0f, 0.0f), Vec2(4.0f, 0.0f)});
    canvas.Fill(wedge, [foot](Vec2 p) {
        // across falls from 1 on the axis towards 0 at the canvas sides; along runs from 0 at the
        // top to 1 at the foot. On the axis the alpha is therefore 0.35 at the top and 1 at the
        // foot, and at (96, 256) it is 0.5 * 0.675, about 0.34.
        const float across = 1.0f - std::abs(p.x - foot.x) / (w / 2.0f);
        const float along = p.y / float(h);
        return Color{1.0f, 1.0f, 1.0f, std::clamp(across * (0.35f + 0.65f * along), 0.0f, 1.0f)};
    });
    return Picture::From(canvas);
}

}  // namespace

std::vector<SpriteRecipe> HomeRecipes() {
    // The recipes run after this function has returned, so the lambdas must copy these pointers;
    // the string literals they point to live for the whole program.
    const char* blueTop = "#7CC4FF";
    const char* blueBottom = "#2F6FE0";
    const char* greyTop = "#C9CED8";
    const char* greyBottom = "#7A8290";
    return {
        {"home", "sound_on", [=] { return RoundIcon(blueTop, blueBottom, Union(Speaker(), Waves())); }},
        {"home", "sound_off", [=] { return RoundIcon(greyTop, greyBottom, Union(Speaker(), Slash())); }},
        {"home", "music_on", [=] { return RoundIcon(blueTop, blueBottom, NoteGlyph()); }},
        {"home", "music_off", [=] { return RoundIcon(greyTop, greyBottom, Union(NoteGlyph(), Slash())); }},
        {"home", "vibrate", [=] { return RoundIcon(blueTop, blueBottom, Phone()); }},
        {"home", "gear", [] { return RoundIcon("#FFC46B", "#E07A12", Gear()); }},
        {"home", "cart", [] { return RoundIcon("#8CEB5A", "#2E9E2A", Cart()); }},
        {"home", "share", [] { return RoundIcon("#B49CFF", "#6A4FD8", ShareGlyph()); }},
        {"home", "hub", [] { return RoundIcon("#FF8AC4", "#D0347E", Reels()); }},
        {"home", "cashout", [] { return RoundIcon("#7CE0A0", "#1E9A5A", Cash()); }},
        {"home", "switch_on", [] { return Switch(true); }},
        {"home", "switch_off", [] { return Switch(false); }},
        {"home", "beam", Beam},
    };
}

}  // namespace TorviAssets
