/*
 * Turns a skin index into a finished knife picture. DesignKnife picks kinds, colours and sizes;
 * PaintKnife has BuildParts make the shapes, fits their silhouette to the square, then paints
 * handle, blade and guard over a shadow and a dark rim. Shapes are laid out upright in knife
 * units: y = 0 is the base of the blade, which runs to negative y, the handle runs to positive y,
 * and x goes from spine to edge. The canvas view does the turning and scaling, so it is set before
 * any painting. Random choices come from generators seeded with the knife's name.
 */
#include "Knives.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include <glm/geometric.hpp>

#include "Rng.h"

namespace TorviAssets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kMarginPixels = 12.0f;  // room for the outline and the shadow
constexpr float kOutlinePixels = 3.0f;

const Color kOutline = {0.11f, 0.10f, 0.15f, 1.0f};
const Color kBone = {0.93f, 0.90f, 0.84f, 1.0f};
const Color kSilver = {0.82f, 0.85f, 0.89f, 1.0f};

BladeFinish Finish(const char* base, const char* light, const char* dark, bool rainbow = false) {
    return {Hex(base), Hex(light), Hex(dark), rainbow};
}

// Takes the remainder by ten, so any non-negative n gives a finish; remainder 9 reaches the
// default case, the one finish that sets the rainbow flag.
BladeFinish FinishOf(int n) {
    switch (n % 10) {
        case 0:
            return Finish("#B8C2CC", "#F2F6FA", "#6E7A86");  // steel
        case 1:
            return Finish("#E8B730", "#FFF1A8", "#9A6A10");  // gold
        case 2:
            return Finish("#3A3E47", "#8A93A3", "#15171C");  // black steel
        case 3:
            return Finish("#E7A39A", "#FFE0DA", "#A8605A");  // rose gold
        case 4:
            return Finish("#9FE3FF", "#F0FCFF", "#3C9CC8");  // ice
        case 5:
            return Finish("#33C27A", "#B8FFD8", "#137044");  // emerald
        case 6:
            return Finish("#E0324B", "#FFB0BC", "#7E0E20");  // ruby
        case 7:
            return Finish("#9B5DE5", "#E2C8FF", "#4E2488");  // amethyst
        case 8:
            return Finish("#D07A3C", "#FFD2A8", "#7A3A12");  // copper
        default:
            return Finish("#C8C8C8", "#FFFFFF", "#707070", true);  // rainbow
    }
}

// DesignKnife picks from this table with a literal modulus of 12, the number of entries, so the
// two have to change together.
const char* const kHandleColors[] = {"#7A4A2A", "#4A2C1A", "#26262E", "#C0392B", "#2E6FD8", "#EDE6D6",
                                     "#2E9E5B", "#7D3CC8", "#D9A82B", "#1FA6A0", "#E86A1F", "#E84A8A"};

// Distance to the nearest of evenly spaced bands across t (bands `period` apart, 2 * half wide).
float Band(float t, float period, float half) {
    return std::abs(t - period * std::round(t / period)) - half;
}

// Wraps a bare formula as a Shape. Formulas such as Band go on without end, so the caller has to
// supply the box that limits them.
Shape Field(Box bounds, Shape::Field field) {
    return Shape(std::move(field), bounds);
}

// Light from the left, shade to the right: gives round parts their volume.
void ShadeAcross(Canvas& canvas, const Shape& shape, float left, float right, float strength) {
    canvas.Fill(shape, Linear({left, 0.0f}, Color{1, 1, 1, 0.35f * strength}, {right, 0.0f},
                              Color{0, 0, 0, 0.3f * strength}));
}

Paint Metal(Color c, float top, float bottom) {
    return Linear({0.0f, top}, Shade(c, 1.35f), {0.0f, bottom}, Shade(c, 0.7f));
}

// The parts in knife units. An empty pommel means the handle has none, which HasPommel tells from
// its bounds. handleBottom is the end of the grip, so a ring or ball pommel reaches below it.
struct KnifeParts {
    BladeProfile profile;
    Shape blade;
    Shape guard;
    Shape handle;
    Shape pommel;  // may be the same as part of the handle silhouette
    Shape whole;
    float handleX = 0.0f;
    float handleWidth = 0.0f;
    float handleTop = 0.0f;
    float handleBottom = 0.0f;
};

// Each guard lies across y = 0 and reaches down to at least y = 9, past the top of the handle at y
// = 6. Painted last, it hides the joint between blade and handle. The ferrule follows handleX
// because it hugs the grip; the others are centred on the blade base.
Shape MakeGuard(const KnifeDesign& d, float baseX, float baseWidth, float handleX, float handleWidth) {
    // Half the reach of the wider guards, never less than the full handle width: a base of 54 with
    // a handle of 27 gives 29.7, while a base of 40 with a handle of 24 gives 24 instead of 22.
    float span = std::max(baseWidth * 0.55f, handleWidth * 1.0f);
    switch (d.guard) {
        case GuardKind::Bolster:
            return RoundedBox({baseX, 4.0f}, {baseWidth * 0.5f + 2.0f, 7.0f}, 4.0f);
        case GuardKind::Crossbar: {
            Vec2 a{baseX - span - 6.0f, 4.0f}, b{baseX + span + 6.0f, 4.0f};
            return Union({Capsule(a, b, 5.0f), Circle(a, 8.0f), Circle(b, 8.0f)});
        }
        case GuardKind::Disc:
            return Ellipse({baseX, 4.0f}, {span + 6.0f, 10.0f});
        case GuardKind::Quillons: {
            // The arc belongs to a circle centred above the guard. Its lowest point is at y = 8
            // and its ends rise by about 0.3 * r, so the arms curve towards the blade.
            float r = span + 10.0f;
            Vec2 centre{baseX, 8.0f - r};
            return Union(Arc(centre, r, 5.0f, kPi / 2.0f - 0.8f, kPi / 2.0f + 0.8f),
                         RoundedBox({baseX, 6.0f}, {handleWidth * 0.6f, 6.0f}, 3.0f));
        }
        case GuardKind::Ferrule:
            return RoundedBox({handleX, 4.0f}, {handleWidth * 0.5f + 3.0f, 5.0f}, 3.0f);
    }
    return {};
}

// Fills in the handle, the pommel and the top and bottom of the grip. It reads handleX and
// handleWidth from k, so BuildParts has to set those first.
void MakeHandle(const KnifeDesign& d, KnifeParts& k) {
    float hx = k.handleX, hw = k.handleWidth, top = 6.0f, len = d.handleLength;
    k.handleTop = top;
    switch (d.handle) {
        case HandleKind::Riveted:
        case HandleKind::Wrapped:
        case HandleKind::Ridged:
            k.handleBottom = top + len;
            k.handle = RoundedBox({hx, top + len / 2.0f}, {hw / 2.0f, len / 2.0f}, hw * 0.35f);
            k.pommel = d.handle == HandleKind::Wrapped
                           ? RoundedBox({hx, top + len - 4.0f}, {hw / 2.0f + 2.0f, 7.0f}, 4.0f)
                           : Shape{};
            break;
        case HandleKind::Contoured: {
            std::vector<Vec2> points;
            const int n = 40;
            // The two loops walk down one side and back up the other, which gives Polygon a single
            // closed outline. The sine is positive for v from 0 to 2/7 and from 4/7 to 6/7, so
            // there are two grooves, each up to 20% deep; the flare starts at 0.85 and reaches
            // 1.375 times the width at the end.
            for (int i = 0; i <= n; ++i) {  // edge side with finger grooves, down the handle
                float v = float(i) / n;
                float flare = v > 0.85f ? 1.0f + (v - 0.85f) * 2.5f : 1.0f;
                float groove = 1.0f - 0.2f * std::max(0.0f, std::sin(v * kPi * 3.5f));
                points.push_back({hx + hw / 2.0f * groove * flare, top + v * len});
            }
            for (int i = n; i >= 0; --i) {  // spine side, straight with a flared end
                float v = float(i) / n;
                float flare = v > 0.85f ? 1.0f + (v - 0.85f) * 2.5f : 1.0f;
                points.push_back({hx - hw / 2.0f * (1.0f + 0.1f * v) * flare, top + v * len});
            }
            k.handle = Polygon(std::move(points));
            k.handleBottom = top + len;
            break;
        }
        case HandleKind::RingPommel: {
            // The grip is shortened to make room for the ring. The ring's band is 4 to each side
            // of its radius, so its top overlaps the last 4 units of the grip and the two join
            // without a gap.
            float grip = len * 0.74f, r = hw * 0.55f;
            k.handle = RoundedBox({hx, top + grip / 2.0f}, {hw * 0.36f, grip / 2.0f}, 4.0f);
            k.pommel = Ring({hx, top + grip + r}, r, 4.0f);
            k.handleBottom = top + grip;
            break;
        }
        case HandleKind::BallPommel: {
            float grip = len * 0.82f;
            k.handle = RoundedBox({hx, top + grip / 2.0f}, {hw / 2.0f, grip / 2.0f}, hw * 0.3f);
            // The centre is 0.35 * hw below the grip and the radius is 0.62 * hw, so the ball
            // reaches 0.27 * hw up into the grip and stays attached.
            k.pommel = Circle({hx, top + grip + hw * 0.35f}, hw * 0.62f);
            k.handleBottom = top + grip;
            break;
        }
    }
}

KnifeParts BuildParts(const KnifeDesign& d) {
    KnifeParts k;
    k.profile = MakeBladeProfile(d.blade, d.bladeLength, d.bladeWidth);
    k.blade = k.profile.MakeShape();
    float s0 = k.profile.spine(0.0f), e0 = k.profile.edge(0.0f);
    float baseX = 0.5f * (s0 + e0), baseWidth = e0 - s0;
    // Half the blade base, held between 24 and 32: a base of 54 gives 27, a base of 40 gives 24
    // rather than 20.
    k.handleWidth = std::clamp(baseWidth * 0.5f, 24.0f, 32.0f);
    // Keeps both sides of the handle within the blade base. std::clamp needs its lower limit not
    // to exceed the upper one, so the base has to be at least as wide as the handle.
    k.handleX = std::clamp(baseX, s0 + k.handleWidth * 0.5f, e0 - k.handleWidth * 0.5f);
    // A cleaver's handle sits by the spine instead of the middle: its left side is a tenth of the
    // handle width in from the spine.
    if (d.blade == BladeKind::Cleaver) k.handleX = s0 + k.handleWidth * 0.6f;
    k.guard = MakeGuard(d, baseX, baseWidth, k.handleX, k.handleWidth);
    MakeHandle(d, k);
    std::vector<Shape> all{k.blade, k.guard, k.handle};
    // Union reads the bounds and the distance of each entry, so an empty pommel is left out of the
    // list.
    if (!k.pommel.Bounds().Empty()) all.push_back(k.pommel);
    k.whole = Union(all);
    return k;
}

bool HasPommel(const KnifeParts& k) {
    return !k.pommel.Bounds().Empty();
}

// Turns the knife 45 degrees (tip to the upper right) and scales it to fill the square.
View FitDiagonally(const Shape& whole) {
    const float angle = kPi / 4.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    Box b = whole.Bounds();
    Vec2 lo{1e9f}, hi{-1e9f};
    const float step = 2.0f;
    for (float y = b.min.y; y <= b.max.y; y += step)
        for (float x = b.min.x; x <= b.max.x; x += step)
            if (whole.Distance({x, y}) < 0.0f) {
                // The same turn that the view applies. A tip at (0, -200) lands near (141, -141),
                // which is up and to the right as y points down.
                Vec2 r{x * c - y * s, x * s + y * c};
                lo = glm::min(lo, r);
                hi = glm::max(hi, r);
            }
    // The grid can miss the rim by up to a step, so one step is added to the measured size.
    Vec2 extent = hi - lo + Vec2(step);
    float room = float(kKnifeSize) - 2.0f * kMarginPixels;
    // The smaller ratio lets both directions fit. The room is 256 - 24 = 232 pixels, so an extent
    // of 290 gives a scale of 0.8. The returned offset then puts the middle of the turned knife at
    // pixel 128 both ways.
    float scale = std::min(room / extent.x, room / extent.y);
    Vec2 centre = 0.5f * (lo + hi);
    return {Vec2(float(kKnifeSize) / 2.0f) - centre * scale, angle, scale};
}

// Paints the base colour and the details first, then the shading over both. The pommel follows
// because it overlaps the end of the grip, and the handle's outline comes last so that the pommel
// does not cover it.
void PaintHandle(Canvas& canvas, const KnifeDesign& d, const KnifeParts& k) {
    float left = k.handleX - k.handleWidth / 2.0f, right = k.handleX + k.handleWidth / 2.0f;
    Color hc = d.handleColor;
    switch (d.handle) {
        case HandleKind::Riveted: {
            canvas.Fill(k.handle, hc);
            Shape grain = Field(k.handle.Bounds(),
                                [](Vec2 p) { return Band(p.x + 2.0f * std::sin(p.y * 0.12f), 6.0f, 0.6f); });
            canvas.Fill(Intersect(grain, Grow(k.handle, -1.5f)), Shade(hc, 0.7f).WithAlpha(0.7f));
            float len = k.handleBottom - k.handleTop;
            for (float v : {0.22f, 0.5f, 0.78f}) {
                Vec2 at{k.handleX, k.handleTop + v * len};
                // The dark disc is 1.3 larger than the metal one on top, which leaves a rim around
                // each rivet. The bright centre is moved up and left in knife units.
                canvas.Fill(Circle(at, 4.5f), kOutline);
                canvas.Fill(Circle(at, 3.2f), Radial(at - Vec2(1.0f), 3.5f, Color::White(), kSilver));
            }
            break;
        }
        case HandleKind::Wrapped: {
            canvas.Fill(k.handle, kBone);
            // The smaller of the two distances joins both sets of diagonal bands into a crossing
            // wrap; the bone colour below shows through the diamonds between them.
            Shape cord = Field(k.handle.Bounds(), [](Vec2 p) {
                return std::min(Band(p.x + p.y, 14.0f, 3.2f), Band(p.x - p.y, 14.0f, 3.2f));
            });
            canvas.Fill(Intersect(cord, k.handle), hc);
            break;
        }
        case HandleKind::Ridged: {
            canvas.Fill(k.handle, hc);
            float len = k.handleBottom - k.handleTop;
            for (int i = 1; i <= 4; ++i) {
                float y = k.handleTop + len * float(i) / 5.0f;
                // Each ridge is 1.5 wider than the grip on both sides, so it stands out as a bump.
                // Dividing by 5 puts the four ridges at 20, 40, 60 and 80% of the grip, none at
                // its ends.
                Shape ridge = RoundedBox({k.handleX, y}, {k.handleWidth / 2.0f + 1.5f, 3.0f}, 3.0f);
                canvas.Fill(ridge, kOutline);
                canvas.Fill(Grow(ridge, -1.2f), Shade(hc, 0.7f));
            }
            break;
        }
        case HandleKind::Contoured:
            canvas.Fill(k.handle, hc);
            // The accent band is made wider than the handle and then cut by a handle shrunk by 4,
            // so its ends follow the contour.
            canvas.Fill(Intersect(Grow(k.handle, -4.0f),
                                  RoundedBox({k.handleX, k.handleTop + 20.0f}, {k.handleWidth, 6.0f}, 3.0f)),
                        d.accent);
            break;
        case HandleKind::RingPommel:
        case HandleKind::BallPommel:
            canvas.Fill(k.handle, hc);
            canvas.Fill(
                Intersect(k.handle, Field(k.handle.Bounds(), [](Vec2 p) { return Band(p.y, 9.0f, 2.0f); })),
                Shade(hc, 0.6f));
            break;
    }
    ShadeAcross(canvas, k.handle, left, right, 1.0f);
    if (HasPommel(k)) {
        Box b = k.pommel.Bounds();
        canvas.Fill(k.pommel, Metal(d.accent, b.min.y, b.max.y));
        ShadeAcross(canvas, k.pommel, b.min.x, b.max.x, 0.8f);
        canvas.Fill(Outline(k.pommel, 0.7f), kOutline.WithAlpha(0.8f));
    }
    canvas.Fill(Outline(k.handle, 0.7f), kOutline.WithAlpha(0.8f));
}

// Gives the blade's ground colour: darker at the spine and lighter at the edge, or a hue that
// changes with height for the rainbow finish.
Paint BladeBase(const KnifeDesign& d, const BladeProfile& p) {
    const BladeFinish& f = d.finish;
    float s0 = p.spine(0.0f), e0 = p.edge(0.0f), length = p.length;
    if (!f.rainbow) return Linear({s0, 0.0f}, Shade(f.base, 0.88f), {e0, 0.0f}, Shade(f.base, 1.08f));
    // The minus sign is needed because the blade runs to negative y. The hue stops at 0.85 at the
    // tip; a full turn to 1 would bring back the colour of the base.
    return [length](Vec2 q) { return Hsv(0.85f * std::clamp(-q.y / length, 0.0f, 1.0f), 0.6f, 0.97f); };
}

// Draws the decoration between the blade's base colour and its bevel. Stars and Flames draw
// numbers from rng, so changing the order or number of draws changes those skins.
void PaintPattern(Canvas& canvas, const KnifeDesign& d, const KnifeParts& k, Rng& rng) {
    const BladeProfile& p = k.profile;
    Shape inner = Grow(k.blade, -1.5f);
    Box box = k.blade.Bounds();
    switch (d.pattern) {
        case BladePattern::Plain:
            break;
        case BladePattern::Damascus: {
            Color light = d.finish.light;
            canvas.Fill(inner, [light](Vec2 q) {
                // The inner sine bends the bands across the blade. The wave runs from 0 to 1 and
                // is squared to narrow the bright parts: 1 gives an alpha of 0.45, 0.5 only about
                // 0.11.
                float wave = 0.5f + 0.5f * std::sin(0.22f * q.y + 2.4f * std::sin(0.09f * q.x + 0.05f * q.y));
                return light.WithAlpha(0.45f * wave * wave);
            });
            break;
        }
        case BladePattern::Temper: {
            // Negative to the right of a wavy line, so the cutting edge side is filled. The line
            // swings between 40 and 60% of the way from spine to edge, and the clamp holds u in
            // range for heights beyond the blade's ends.
            Shape misty = Field(box, [p](Vec2 q) {
                float u = std::clamp(p.U(q.y), 0.0f, 1.0f);
                float x0 = p.spine(u) + (p.edge(u) - p.spine(u)) * (0.5f + 0.1f * std::sin(q.y * 0.3f));
                return x0 - q.x;
            });
            canvas.Fill(Intersect(misty, inner), Mix(d.finish.light, Color::White(), 0.3f).WithAlpha(0.6f));
            break;
        }
        case BladePattern::Stripes: {
            // The factor 0.7 is close to 1 / sqrt(2), so the value is nearly a true distance
            // across the diagonal: stripes about 4.8 wide, 11 apart.
            Shape stripes = Field(box, [](Vec2 q) { return Band(0.7f * (q.x + q.y), 11.0f, 2.4f); });
            canvas.Fill(Intersect(stripes, inner), d.accent.WithAlpha(0.8f));
            break;
        }
        case BladePattern::Stars: {
            // Throws random points at the bounding box and keeps those at least 6 units inside the
            // blade. The limit of 200 tries ends the loop when a slim blade has little room, at
            // the price of fewer than seven stars.
            for (int placed = 0, tries = 0; placed < 7 && tries < 200; ++tries) {
                // The braces fix the order of the draws, x before y; with parentheses the compiler
                // could choose either.
                Vec2 at{rng.Range(box.min.x, box.max.x), rng.Range(box.min.y, box.max.y)};
                if (k.blade.Distance(at) > -6.0f) continue;
                float r = rng.Range(4.0f, 7.5f);
                canvas.Fill(Star(at, r, r * 0.45f, 5, rng.Range(0.0f, 1.0f)),
                            placed % 2 ? Color::White().WithAlpha(0.9f) : d.accent);
                ++placed;
            }
            break;
        }
        case BladePattern::Flames: {
            Color hot = Mix(d.accent, Hex("#FF7A1A"), 0.5f), tip = Hex("#FFE066");
            float s0 = p.spine(0.0f), e0 = p.edge(0.0f);
            for (int i = 0; i < 5; ++i) {
                // Tongues stand at 10, 30, 50, 70 and 90% of the base. Each is 26% wide at the
                // foot, so neighbours overlap there and leave no gap.
                float cx = s0 + (e0 - s0) * (0.1f + 0.2f * float(i));
                float height = p.length * rng.Range(0.25f, 0.5f), half = (e0 - s0) * 0.13f;
                std::vector<Vec2> pts;
                const int n = 12;
                for (int j = 0; j <= n; ++j) {  // left side up, then right side down
                    float v = float(j) / n;
                    pts.push_back(
                        {cx - half * (1.0f - v) + 3.0f * std::sin(v * 7.0f + float(i)), -v * height});
                }
                // Starts at n - 1 because the first loop has already added the tip, where both
                // sides meet.
                for (int j = n - 1; j >= 0; --j) {
                    float v = float(j) / n;
                    pts.push_back(
                        {cx + half * (1.0f - v) + 3.0f * std::sin(v * 7.0f + float(i)), -v * height});
                }
                canvas.Fill(Intersect(Polygon(std::move(pts)), inner),
                            Linear({0.0f, 0.0f}, hot, {0.0f, -height}, tip.WithAlpha(0.8f)));
            }
            break;
        }
        case BladePattern::Fuller: {
            auto at = [&p](float u) { return Vec2(p.spine(u) + (p.edge(u) - p.spine(u)) * 0.3f, p.Y(u)); };
            // The groove runs 30% of the way in from the spine. Its radius is 7% of the blade
            // width, at least 2.5: a width of 54 gives 3.78.
            Shape groove = Intersect(Capsule(at(0.06f), at(0.6f), std::max(2.5f, 0.07f * p.width)),
                                     Grow(k.blade, -3.0f));
            canvas.Fill(groove, Shade(d.finish.base, 0.5f));
            // A copy moved 1.8 to the right, minus the groove, leaves a thin lit lip on one side.
            // The groove keeps 3 units from the rim, so the lip stays on the blade.
            canvas.Fill(Subtract(Translated(groove, {1.8f, 0.0f}), groove), d.finish.light);
            break;
        }
    }
}

// Lays down base, pattern, bevel and outline in that order, so the bevel's light also falls on the
// pattern, then adds the glint on top.
void PaintBlade(Canvas& canvas, const KnifeDesign& d, const KnifeParts& k, Rng& rng) {
    const BladeProfile& p = k.profile;
    canvas.Fill(k.blade, BladeBase(d, p));
    PaintPattern(canvas, d, k, rng);
    float bevel = std::clamp(0.2f * p.width, 6.0f, 13.0f);
    if (p.Symmetric()) {
        // The normal points left, so the inside is x > 0: the right half is lightened and the line
        // at x = 0 becomes the central ridge.
        Shape facet = Intersect(k.blade, HalfPlane({0.0f, 0.0f}, {-1.0f, 0.0f}, k.blade.Bounds()));
        canvas.Fill(facet, d.finish.light.WithAlpha(0.55f));
        canvas.Fill(Intersect(k.blade, Capsule({0.0f, 0.0f}, {0.0f, -p.length}, 0.8f)),
                    Shade(d.finish.dark, 0.8f));
    } else {
        // Taking away a copy moved left leaves a strip along the cutting edge, bevel units wide
        // measured sideways. The spine strip below works the same way with a copy moved right.
        Shape edgeBevel = Subtract(k.blade, Translated(k.blade, {-bevel, 0.0f}));
        canvas.Fill(edgeBevel,
                    Linear({-bevel, 0.0f}, d.finish.light.WithAlpha(0.5f), {bevel, 0.0f}, d.finish.light));
        Shape spine = Subtract(k.blade, Translated(k.blade, {2.5f, 0.0f}));
        canvas.Fill(spine, d.finish.dark.WithAlpha(0.8f));
    }
    canvas.Fill(Outline(k.blade, 0.8f), kOutline.WithAlpha(0.85f));
    // A glint near the tip sells the metal.
    float u = 0.78f;
    Vec2 glint{p.spine(u) + (p.edge(u) - p.spine(u)) * 0.6f, p.Y(u)};
    canvas.FillSoft(Circle(glint, 5.0f), Color::White().WithAlpha(0.5f), 8.0f);
    canvas.Fill(Star(glint, 9.0f, 1.8f, 4, 0.0f), Color::White().WithAlpha(0.95f));
}

void PaintGuard(Canvas& canvas, const KnifeDesign& d, const KnifeParts& k) {
    Box b = k.guard.Bounds();
    canvas.Fill(Grow(k.guard, 1.0f), kOutline);
    canvas.Fill(k.guard, Metal(d.accent, b.min.y, b.max.y));
    // Shrinking by 2 and moving up by 2 brings the copy's top back to the guard's top and leaves 4
    // units free at the bottom, so the light sits on the upper part.
    canvas.Fill(Intersect(k.guard, Translated(Grow(k.guard, -2.0f), {0.0f, -2.0f})),
                Shade(d.accent, 1.5f).WithAlpha(0.35f));
}

}  // namespace

// At least two digits, padded with zero: 7 gives "knife_07". The name also seeds the random
// numbers, so changing its format changes the skins.
std::string KnifeName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "knife_%02d", index);
    return name;
}

// The index must not be negative, as its remainders become enum values and a table position. Sizes
// are drawn in a fixed order; a new draw placed before them would change every knife's
// proportions.
KnifeDesign DesignKnife(int i) {
    Rng rng(KnifeName(i));
    KnifeDesign d;
    d.blade = BladeKind(i % kBladeKinds);
    d.handle = HandleKind((i / kBladeKinds) % 6);  // with the blade: a different pair for every index
    // The divisors 5 and 7 here and 6 above equal the number of values in their enums; a value
    // added to an enum is not picked until its divisor grows.
    d.guard = GuardKind((i * 3 + (i / kBladeKinds) * 2) % 5);
    d.pattern = BladePattern((i + 2 * (i / kBladeKinds)) % 7);
    // Steps of 3 visit all ten finishes before repeating, and i / 16 shifts the cycle: index 1
    // gives 3, index 16 gives 49 and so finish 9.
    d.finish = FinishOf(i * 3 + i / 16);
    d.handleColor = Hex(kHandleColors[(i * 5 + 3) % 12]);
    float hue = float(i) * 0.618034f + 0.1f;
    // Hue steps of the golden ratio's fraction keep neighbouring skins apart in colour. Index 2
    // gives 1.336, of which the fraction 0.336 is used.
    d.accent = Hsv(hue - std::floor(hue), 0.7f, 0.95f);
    d.bladeLength = 190.0f * rng.Range(0.92f, 1.06f);
    d.bladeWidth = 54.0f * rng.Range(0.9f, 1.1f);
    d.handleLength = 105.0f * rng.Range(0.9f, 1.1f);
    return d;
}

Picture PaintKnife(int index) {
    KnifeDesign d = DesignKnife(index);
    // A separate seed from the design's, so extra draws while painting leave the knife's sizes
    // alone.
    Rng rng(KnifeName(index) + "/paint");
    KnifeParts k = BuildParts(d);
    Canvas canvas(kKnifeSize, kKnifeSize);
    canvas.SetView(FitDiagonally(k.whole));
    k.blade = canvas.Baked(k.blade);
    k.handle = canvas.Baked(k.handle);
    k.guard = canvas.Baked(k.guard);
    if (HasPommel(k)) k.pommel = canvas.Baked(k.pommel);
    std::vector<Shape> parts{k.blade, k.guard, k.handle};
    if (HasPommel(k)) parts.push_back(k.pommel);
    // Joined again from the baked parts, so that shadow and rim follow the same shapes that are
    // painted on top.
    k.whole = canvas.Baked(Union(parts));
    float unit = 1.0f / canvas.GetView().scale;  // view units per pixel
    // The view turns the knife, so a shift of 3 right and 5 down in the picture has to be turned
    // back into knife units. The knife's origin serves as the reference point, which makes the
    // result a pure shift.
    Vec2 shadowShift = canvas.ToView(canvas.ToPixel({0, 0}) + Vec2(3.0f, 5.0f));
    canvas.FillSoft(Translated(k.whole, shadowShift), Color{0, 0, 0, 0.3f}, 7.0f);
    // Widths are in knife units here, hence the factor: at a scale of 0.8 a pixel is 1.25 units
    // and the 3 pixel rim becomes 3.75.
    canvas.Fill(Grow(k.whole, kOutlinePixels * unit), kOutline);
    PaintHandle(canvas, d, k);
    PaintBlade(canvas, d, k, rng);
    PaintGuard(canvas, d, k);
    return Picture::From(canvas);
}

}  // namespace TorviAssets
