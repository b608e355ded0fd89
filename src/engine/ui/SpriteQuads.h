#pragma once
// SpriteQuads: the geometry that shows a sprite over a rect — whole, nine-sliced or partly filled —
// in the rect's own space. Image draws with it, and so does the toast panel. Quads list their corners
// counter-clockwise from the lower-left; a quad whose last two corners are equal is a triangle
// (radial fills are fans of those). UVs are texture coordinates, origin lower-left.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/RectTransform.h"

namespace Engine {

struct LocalQuad {
    glm::vec2 corners[4]{};
    glm::vec2 uvs[4]{};
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// The whole rect showing `uv`.
void AddSimpleQuad(std::vector<LocalQuad>& out, const Rect& rect, const Rect& uv);

// Nine slices: corners keep their size, edges stretch one way, the middle both ways. `border` is the
// sprite's insets in its pixels (left, bottom, right, top), drawn one reference pixel per sprite
// pixel; `spritePixels` is the sprite rect's size. Borders larger than the rect shrink to fit.
void AddSlicedQuads(std::vector<LocalQuad>& out, const Rect& rect, const Rect& uv, glm::vec4 border,
                    glm::vec2 spritePixels);

// The part `amount` (0..1) of the rect, cut along `method` from `origin`: Horizontal 0 left, 1 right;
// Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left (the middle of that edge); the texture
// stays in place under the cut. The radial sweep is measured in the rect's normalised square, so a quarter
// fill covers a quarter of any rect; `clockwise` turns it clockwise on screen.
void AddFilledQuads(std::vector<LocalQuad>& out, const Rect& rect, const Rect& uv, FillMethod method,
                    int origin, float amount, bool clockwise);

// Area of a quad or triangle in its own units (tests and sanity checks).
float QuadArea(const LocalQuad& quad);

}  // namespace Engine
