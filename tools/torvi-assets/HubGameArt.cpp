/*
 * Paints the "hubgame" collection: two wheels with their rims, a pointer, a coin icon, a reel disc
 * with its window, and a slot machine with its win light. HubGameRecipes binds names to painters;
 * the gold and normal wheels share Disc and Rim and differ only in colours. Anything placed round
 * a circle, such as cells, lamps and reel plates, gets its direction from FromTop, so index 0 is
 * at the top and the indices run clockwise. WinLight has Machine's canvas size, so the two can be
 * laid over each other.
 */
#include "HubGameArt.h"

#include <cmath>
#include <numbers>

namespace TorviAssets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kInk = {0.12f, 0.10f, 0.18f, 1.0f};
const Color kShadow = {0.0f, 0.0f, 0.0f, 0.3f};

// The direction `cells` steps of `step` radians clockwise from the top (y points down).
Vec2 FromTop(float angle) {
    // An angle of 0 gives (0, -1), straight up on the canvas, and pi / 2 gives (1, 0), to the
    // right.
    return {std::sin(angle), -std::cos(angle)};
}

// A wedge of the disc from angle a to b (clockwise from the top), out to `radius`.
Shape Wedge(Vec2 c, float radius, float a, float b) {
    // The curved side is made of 8 straight pieces and therefore lies slightly inside the true
    // circle. Disc asks for a radius 8 px larger than it needs and cuts the result with a real
    // circle, which hides this.
    std::vector<Vec2> points{c};
    const int steps = 8;
    for (int i = 0; i <= steps; ++i) points.push_back(c + FromTop(a + (b - a) * float(i) / steps) * radius);
    return Polygon(points);
}

// Even cells take a and odd cells take b; hub colours the disc in the middle.
struct DiscColors {
    const char* a;
    const char* b;
    const char* hub;
};

Picture Disc(DiscColors colors, int cells) {
    const int size = 760;
    Canvas canvas(size, size);
    const Vec2 c{size / 2.0f};
    const float radius = size / 2.0f - 4.0f;
    // With 18 cells a step is 20 degrees. Cell 0 runs from -10 to 10 degrees, so its middle, not
    // its edge, is at the top. The count should be even, or the last cell and the first would be
    // neighbours of the same colour.
    const float step = 2.0f * kPi / float(cells);
    canvas.Fill(Circle(c, radius), kInk);
    for (int i = 0; i < cells; ++i) {
        const float from = float(i) * step - step / 2.0f, to = from + step;
        const Color base = Hex(i % 2 ? colors.b : colors.a);
        canvas.Fill(Intersect(Wedge(c, radius + 2.0f, from, to), Circle(c, radius - 6.0f)),
                    Radial(c, radius, Shade(base, 1.25f), Shade(base, 0.85f)));
        canvas.Fill(Capsule(c + FromTop(from) * 70.0f, c + FromTop(from) * (radius - 6.0f), 2.5f),
                    Color{1, 1, 1, 0.55f});
    }
    // Painted after the cells: it covers the point where the wedges meet and the inner ends of the
    // dividing lines, which start at 70, inside this radius of 78.
    canvas.Fill(Circle(c, 78.0f), kInk);
    canvas.Fill(Circle(c, 72.0f),
                Radial(c - Vec2(18.0f), 90.0f, Shade(Hex(colors.hub), 1.4f), Hex(colors.hub)));
    canvas.Fill(Star(c, 40.0f, 18.0f, 5, -kPi / 2.0f), Color{1, 1, 1, 0.9f});
    return Picture::From(canvas);
}

Picture Rim(const char* metal, const char* lamp) {
    const int size = 840;
    Canvas canvas(size, size);
    const Vec2 c{size / 2.0f};
    canvas.FillSoft(Ring(c + Vec2(0.0f, 8.0f), 396.0f, 26.0f), kShadow, 10.0f);
    canvas.Fill(Ring(c, 396.0f, 30.0f), kInk);
    canvas.Fill(Ring(c, 396.0f, 25.0f), Radial(c, 420.0f, Shade(Hex(metal), 1.3f), Shade(Hex(metal), 0.8f)));
    // The 36 lamps are 10 degrees apart, two for each cell of an 18-cell wheel. Against an
    // unturned Disc, the coloured even lamps stand at the cell middles and the white odd ones at
    // the cell edges. The halo goes first so that the bulb stays crisp on top of it.
    for (int i = 0; i < 36; ++i) {
        const Vec2 at = c + FromTop(float(i) * kPi / 18.0f) * 396.0f;
        canvas.FillSoft(Circle(at, 11.0f), Color{1.0f, 1.0f, 0.8f, 0.6f}, 6.0f);
        canvas.Fill(Circle(at, 8.0f), i % 2 ? Color::White() : Hex(lamp));
    }
    return Picture::From(canvas);
}

Picture Pointer() {
    const int w = 120, h = 160;
    Canvas canvas(w, h);
    const Vec2 tip{w / 2.0f, h - 8.0f};
    // At y = 60 the circle is about 38.2 px wide to each side (the root of 40² - 12²), so the
    // triangle's corners at 38 lie just inside it and the outline has no step.
    Shape body = Union(Circle({w / 2.0f, 48.0f}, 40.0f),
                       Polygon({{w / 2.0f - 38.0f, 60.0f}, {w / 2.0f + 38.0f, 60.0f}, tip}));
    canvas.FillSoft(Translated(body, {0.0f, 5.0f}), kShadow, 5.0f);
    canvas.Fill(Grow(body, 4.0f), kInk);
    canvas.Fill(body, Linear({0.0f, 8.0f}, Hex("#FF6B6B"), {0.0f, float(h)}, Hex("#B3182D")));
    canvas.Fill(Circle({w / 2.0f, 48.0f}, 14.0f), Hex("#FFE27A"));
    return Picture::From(canvas);
}

Picture GoldIcon() {
    const int size = 112;
    Canvas canvas(size, size);
    const Vec2 c{size / 2.0f};
    canvas.Fill(Circle(c, 52.0f), kInk);
    // The gradient's centre is moved 14 px up and to the left, which puts the bright spot off
    // centre like a light from that side.
    canvas.Fill(Circle(c, 48.0f), Radial(c - Vec2(14.0f), 64.0f, Hex("#FFF1A8"), Hex("#E0A100")));
    canvas.Fill(Star(c, 34.0f, 15.0f, 5, -kPi / 2.0f), Hex("#FFFFFF"));
    canvas.Fill(Outline(Star(c, 34.0f, 15.0f, 5, -kPi / 2.0f), 1.5f), Hex("#A86A00"));
    return Picture::From(canvas);
}

Picture ReelDisc() {
    const int size = 360;
    Canvas canvas(size, size);
    const Vec2 c{size / 2.0f};
    canvas.FillSoft(Circle(c + Vec2(0.0f, 6.0f), 172.0f), kShadow, 8.0f);
    canvas.Fill(Circle(c, 174.0f), kInk);
    canvas.Fill(Circle(c, 168.0f), Radial(c, 170.0f, Hex("#FFFFFF"), Hex("#CFD6E6")));
    // Ten plates stand 36 degrees apart, the first at the top. Their outer edge at 118 + 46 = 164
    // stays within the face of 168, and their inner edge at 72 clears the hub of 40.
    for (int i = 0; i < 10; ++i) {
        const Vec2 at = c + FromTop(float(i) * kPi / 5.0f) * 118.0f;
        canvas.Fill(Circle(at, 46.0f), Hex("#E9EEF8"));
        canvas.Fill(Ring(at, 46.0f, 2.0f), Hex("#9AA6C0"));
    }
    canvas.Fill(Circle(c, 40.0f), Hex("#5B4BD0"));
    canvas.Fill(Ring(c, 40.0f, 4.0f), kInk);
    return Picture::From(canvas);
}

Picture ReelWindow() {
    const int size = 128;
    Canvas canvas(size, size);
    const Vec2 c{size / 2.0f};
    // The middle is cut out and stays transparent, so whatever is drawn behind the window shows
    // through. Growing the frame widens it inwards as well, which gives a dark line on both edges.
    Shape frame = Subtract(RoundedBox(c, {60.0f, 60.0f}, 18.0f), RoundedBox(c, {50.0f, 50.0f}, 12.0f));
    canvas.Fill(Grow(frame, 2.0f), kInk);
    canvas.Fill(frame, Linear({0.0f, 4.0f}, Hex("#FFE27A"), {0.0f, 124.0f}, Hex("#E08A00")));
    return Picture::From(canvas);
}

Picture Machine() {
    const int w = 1000, h = 560;
    Canvas canvas(w, h);
    const Vec2 c{w / 2.0f, h / 2.0f};
    Shape body = RoundedBox(c, {w / 2.0f - 10.0f, h / 2.0f - 10.0f}, 60.0f);
    canvas.FillSoft(Translated(body, {0.0f, 10.0f}), kShadow, 10.0f);
    canvas.Fill(Grow(body, 4.0f), kInk);
    canvas.Fill(body, Linear({0.0f, 10.0f}, Hex("#D0347E"), {0.0f, float(h) - 10.0f}, Hex("#6A1E8A")));
    Shape face = RoundedBox(c, {w / 2.0f - 40.0f, h / 2.0f - 40.0f}, 40.0f);
    canvas.Fill(face, Linear({0.0f, 40.0f}, Hex("#2A1F6E"), {0.0f, float(h) - 40.0f}, Hex("#151040")));
    // 24 lamps have 23 gaps, so the spacing is 920 / 23 = 40 and x runs from 40 to 960. The rows
    // at 20 px from the top and bottom lie in the band between the body's edge at 10 and the
    // face's at 40. Their colours alternate in opposite order.
    for (int i = 0; i < 24; ++i) {
        const float x = 40.0f + float(i) * (w - 80.0f) / 23.0f;
        canvas.Fill(Circle({x, 20.0f}, 7.0f), i % 2 ? Hex("#FFE27A") : Color::White());
        canvas.Fill(Circle({x, h - 20.0f}, 7.0f), i % 2 ? Color::White() : Hex("#FFE27A"));
    }
    return Picture::From(canvas);
}

Picture WinLight() {
    const int w = 1000, h = 560;
    Canvas canvas(w, h);
    const Vec2 c{w / 2.0f, h / 2.0f};
    canvas.FillSoft(Outline(RoundedBox(c, {w / 2.0f - 30.0f, h / 2.0f - 30.0f}, 60.0f), 10.0f),
                    Color{1.0f, 0.95f, 0.45f, 0.95f}, 18.0f);
    // Twelve rays, 30 degrees apart, start 60 px from the centre and end on an ellipse of 430 x
    // 230, which follows the wide canvas: the ray to the right ends at x = 930, the one straight
    // down at y = 510.
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * kPi / 6.0f;
        const Vec2 d{std::cos(a), std::sin(a)};
        canvas.FillSoft(Capsule(c + d * 60.0f, c + Vec2(d.x * 430.0f, d.y * 230.0f), 10.0f),
                        Color{1.0f, 1.0f, 0.7f, 0.35f}, 14.0f);
    }
    return Picture::From(canvas);
}

}  // namespace

std::vector<SpriteRecipe> HubGameRecipes() {
    // Both wheels use 18 cells, so they can be exchanged without changing where a cell lies.
    return {
        {"hubgame", "wheel_normal",
         [] {
             return Disc({"#4FA3FF", "#7B5CFF", "#2F6FE0"}, 18);
         }},
        {"hubgame", "wheel_gold",
         [] {
             return Disc({"#FFD34D", "#FF9F1C", "#C77800"}, 18);
         }},
        {"hubgame", "rim_normal", [] { return Rim("#C9CED8", "#FF5A7A"); }},
        {"hubgame", "rim_gold", [] { return Rim("#FFD34D", "#FF3B30"); }},
        {"hubgame", "pointer", Pointer},
        {"hubgame", "gold_icon", GoldIcon},
        {"hubgame", "reel_disc", ReelDisc},
        {"hubgame", "reel_window", ReelWindow},
        {"hubgame", "machine", Machine},
        {"hubgame", "win_light", WinLight},
    };
}

}  // namespace TorviAssets
