/*
 * Rasterises distance-field shapes into a floating-point picture. The view maps drawing
 * coordinates to pixels by scale, rotation and origin. Fill and FillSoft both go through Cover,
 * which turns each pixel's distance into coverage and blends the paint's colour over premultiplied
 * pixels; ToRgba8 finally undoes the premultiplication. Paints are functions of a point in view
 * coordinates, so gradients follow the view like the shapes do.
 */
#include "Canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

namespace TorviAssets {

Paint Solid(Color color) {
    return [color](Vec2) { return color; };
}

Paint Linear(Vec2 a, Color from, Vec2 b, Color to) {
    Vec2 ab = b - a;
    // The floor avoids dividing by zero when a and b coincide; the result is then the from colour.
    float len2 = std::max(glm::dot(ab, ab), 1e-6f);
    return [=](Vec2 p) { return Mix(from, to, std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f)); };
}

// Distances beyond the radius keep the outer colour. The radius must be positive because it is the
// divisor.
Paint Radial(Vec2 centre, float radius, Color inner, Color outer) {
    return
        [=](Vec2 p) { return Mix(inner, outer, std::clamp(glm::length(p - centre) / radius, 0.0f, 1.0f)); };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * height, glm::vec4(0.0f)) {}

Vec2 Canvas::ToPixel(Vec2 point) const {
    float c = std::cos(view_.angle), s = std::sin(view_.angle);
    Vec2 q = point * view_.scale;
    return view_.origin + Vec2(q.x * c - q.y * s, q.x * s + q.y * c);
}

// Undoes ToPixel in reverse order: origin, then rotation, then scale, which must not be zero.
Vec2 Canvas::ToView(Vec2 pixel) const {
    float c = std::cos(view_.angle), s = std::sin(view_.angle);
    Vec2 q = pixel - view_.origin;
    return Vec2(q.x * c + q.y * s, -q.x * s + q.y * c) / view_.scale;
}

// Samples the distance once per grid point and returns a shape that interpolates those samples, so
// repeated drawing avoids re-evaluating the source. It is tied to the view in force now: the
// resolution and extent of the grid come from it.
Shape Canvas::Baked(const Shape& shape) const {
    // The grid covers the shape's pixel box and this many pixels around it: enough for the shadows,
    // outlines and shifted copies the painters make. Beyond it the answer is a lower bound.
    constexpr float kMargin = 16.0f;
    Box px = PixelBox(shape.Bounds()).Grown(kMargin);
    px = px.Intersected({Vec2(-kMargin), Vec2(float(width_), float(height_)) + Vec2(kMargin)});
    // Nothing lies near the canvas, so there is no grid to build and the source shape is returned.
    if (px.Empty()) return shape;
    const Vec2 corner = glm::floor(px.min);
    const int w = int(std::ceil(px.max.x - corner.x)) + 1, h = int(std::ceil(px.max.y - corner.y)) + 1;
    // Shared ownership lets copies of the returned shape use one grid and keeps it alive for them.
    auto grid = std::make_shared<std::vector<float>>(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            (*grid)[size_t(y) * w + x] = shape.Distance(ToView(corner + Vec2(float(x), float(y))));
    const View view = view_;
    const float c = std::cos(view.angle), s = std::sin(view.angle);
    return Shape(
        [grid, view, c, s, w, h, corner](Vec2 p) {
            Vec2 q = p * view.scale;
            Vec2 g = view.origin + Vec2(q.x * c - q.y * s, q.x * s + q.y * c) - corner;
            // The upper limit stays just under the last sample, so the interpolation below can
            // read the right and lower neighbours without leaving the grid.
            Vec2 clamped = glm::clamp(g, Vec2(0.0f), Vec2(float(w - 1), float(h - 1)) - Vec2(1e-3f));
            // Outside the grid the pixel gap plus the margin is converted to view units: 10 pixels
            // out at scale 2 gives (10 + 16) / 2 = 13.
            if (clamped != g) return (glm::length(g - clamped) + kMargin) / view.scale;
            int x0 = int(g.x), y0 = int(g.y);
            float fx = g.x - float(x0), fy = g.y - float(y0);
            const float* row0 = grid->data() + size_t(y0) * w + x0;
            const float* row1 = row0 + w;
            // Bilinear: blends along x in both rows, then between the rows along y.
            float top = row0[0] + (row0[1] - row0[0]) * fx;
            float bottom = row1[0] + (row1[1] - row1[0]) * fx;
            return top + (bottom - top) * fy;
        },
        shape.Bounds());
}

Box Canvas::PixelBox(const Box& b) const {
    // With a rotated view any corner may be the extreme one, so all four are mapped.
    Box px{ToPixel(b.min), ToPixel(b.min)};
    for (Vec2 c : {b.max, Vec2(b.min.x, b.max.y), Vec2(b.max.x, b.min.y)}) {
        Vec2 p = ToPixel(c);
        px.min = glm::min(px.min, p);
        px.max = glm::max(px.max, p);
    }
    return px;
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
    Cover(shape, 1.0f, paint, opacity);
}

void Canvas::FillSoft(const Shape& shape, Color color, float softness) {
    // A softness below 1 is raised to one pixel, the edge width Fill uses.
    Cover(shape, std::max(softness, 1.0f), Solid(color), 1.0f);
}

void Canvas::Cover(const Shape& shape, float softness, const Paint& paint, float opacity) {
    const Box& b = shape.Bounds();
    if (b.Empty()) return;
    // Coverage reaches zero at half the softness outside the shape, so this margin cannot cut the
    // blur off.
    Box px = PixelBox(b).Grown(softness + 1.0f);
    int x0 = std::max(0, int(std::floor(px.min.x))), x1 = std::min(width_, int(std::ceil(px.max.x)));
    int y0 = std::max(0, int(std::floor(px.min.y))), y1 = std::min(height_, int(std::ceil(px.max.y)));
    // The loop repeats ToView's mapping inline so that sine and cosine are computed once per call.
    const float c = std::cos(view_.angle), s = std::sin(view_.angle);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 q = Vec2(float(x) + 0.5f, float(y) + 0.5f) - view_.origin;
            Vec2 point = Vec2(q.x * c + q.y * s, -q.x * s + q.y * c) / view_.scale;
            float d = shape.Distance(point) * view_.scale;  // pixels
            // Half coverage lies on the outline itself. With softness 8, a pixel 2 outside gets
            // 0.5 - 2 / 8 = 0.25, and one 4 inside is full.
            float coverage = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            Color c = paint(point);
            float a = std::clamp(c.a, 0.0f, 1.0f) * coverage * opacity;
            glm::vec4& dst = pixels_[size_t(y) * width_ + x];
            // Source-over on premultiplied colour: an alpha of 0.25 keeps three quarters of what
            // was there.
            dst = glm::vec4(c.r * a, c.g * a, c.b * a, a) + dst * (1.0f - a);
        }
    }
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> out(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const glm::vec4& p = pixels_[i];
        float a = std::clamp(p.a, 0.0f, 1.0f);
        // Fully transparent pixels keep black so that identical pictures encode identically.
        float unmultiply = a > 0.0f ? 1.0f / a : 0.0f;
        // A stored red of 0.25 at alpha 0.5 comes out as 0.5.
        out[i * 4 + 0] = Engine::Color::ToByte(p.r * unmultiply);
        out[i * 4 + 1] = Engine::Color::ToByte(p.g * unmultiply);
        out[i * 4 + 2] = Engine::Color::ToByte(p.b * unmultiply);
        out[i * 4 + 3] = Engine::Color::ToByte(a);
    }
    return out;
}

Color Hsv(float hue, float saturation, float value, float alpha) {
    // The hue is counted in turns and wraps, so 1.25 and -0.75 both act as 0.25.
    float h = (hue - std::floor(hue)) * 6.0f;
    auto channel = [&](float n) {
        // For hue 0 at full saturation and value, k is 5, 3 and 1, which yields 1, 0 and 0: red.
        float k = std::fmod(n + h, 6.0f);
        return value - value * saturation * std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f);
    };
    return {channel(5.0f), channel(3.0f), channel(1.0f), alpha};
}

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

Color Shade(Color c, float factor) {
    // Up to 1 the factor darkens; above that it mixes in white, 1.25 by a quarter and 2 or more
    // completely. Alpha is kept either way.
    if (factor <= 1.0f) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    return Mix(c, Color{1.0f, 1.0f, 1.0f, c.a}, std::min(factor - 1.0f, 1.0f));
}

Color Hex(const char* text) {
    auto parsed = Color::Parse(text);
    assert(parsed && "colour literals of the painters are #RRGGBB");
    // When asserts are compiled out, text that does not parse yields white.
    return parsed.value_or(Color::White());
}

}  // namespace TorviAssets
