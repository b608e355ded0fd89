#pragma once
// Canvas: an RGBA picture that shapes are painted onto with anti-aliased edges, one layer over the
// other (source-over blending). Drawing happens in a "view" space that the canvas maps to pixels, so a
// picture can be designed upright and laid out turned or scaled (a knife drawn along y, shown
// diagonally). Pixels are kept premultiplied in floats; ToRgba8 gives straight-alpha bytes, top row
// first, ready for the PNG encoder.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec4.hpp>

#include "Shapes.h"
#include "engine/render/Color.h"

namespace TorviAssets {

using Engine::Color;

// Colour at a point of view space.
using Paint = std::function<Color(Vec2)>;
Paint Solid(Color color);
// Blend from `from` at point a to `to` at point b, flat beyond both ends.
Paint Linear(Vec2 a, Color from, Vec2 b, Color to);
// Blend from `inner` at the centre to `outer` at `radius` and beyond.
Paint Radial(Vec2 centre, float radius, Color inner, Color outer);

// Maps view space to pixels: pixel = origin + turn(angle) * (point * scale).
struct View {
    Vec2 origin{0.0f};
    float angle = 0.0f;  // radians
    float scale = 1.0f;  // pixels per view unit
};

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetView(const View& view) { view_ = view; }
    const View& GetView() const { return view_; }
    Vec2 ToPixel(Vec2 point) const;
    Vec2 ToView(Vec2 pixel) const;

    void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    void Fill(const Shape& shape, Color color) { Fill(shape, Solid(color)); }
    // Edges fade over `softness` pixels on both sides of the outline: shadows and glows.
    void FillSoft(const Shape& shape, Color color, float softness);

    // The shape's distances sampled once per pixel under the current view: later fills of the
    // result (and of shapes made from it) cost a lookup instead of the full field. Exact on the
    // pixel grid, linear between, and only valid for this view.
    Shape Baked(const Shape& shape) const;

    // Premultiplied colour of a pixel (tests of the painters).
    glm::vec4 PixelAt(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    std::vector<uint8_t> ToRgba8() const;

private:
    Box PixelBox(const Box& viewBox) const;  // pixel box holding a box of view space
    void Cover(const Shape& shape, float softness, const Paint& paint, float opacity);

    int width_;
    int height_;
    View view_;
    std::vector<glm::vec4> pixels_;
};

// Colour helpers for the painters.
Color Hsv(float hue, float saturation, float value, float alpha = 1.0f);  // hue in turns (0..1)
Color Mix(Color a, Color b, float t);
Color Shade(Color c, float factor);  // factor < 1 darkens, > 1 lightens towards white
Color Hex(const char* text);         // "#RRGGBB"; a programming error when malformed

}  // namespace TorviAssets
