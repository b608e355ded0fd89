#pragma once
// OutlineMesh: flat solids whose outer edge follows an outline r(theta) — the pieces of a shaped
// platform (a square, a star, a gear). The ring sector of engine/render/Mesh.h is the special case of
// a constant outline.
//
// Conventions are those of RingSectorShape: angles in degrees about +y, 0 along +x, growing the way a
// positive y rotation turns (towards -z); world units; the solid is `height` thick, centred on y = 0.
// The outer wall is faceted (one flat normal per segment) so sharp corners of the outline stay sharp;
// segments along a straight stretch of the outline (a polygon's side) share one facet, and the top
// and bottom there are fans, which draws the same solid in about half the triangles.
#include <functional>
#include <memory>

#include "engine/render/Mesh.h"

namespace Engine {

struct OutlineSectorShape {
    // Distance of the outer edge from the axis at an angle (degrees); must stay above innerRadius.
    std::function<float(float degrees)> outerRadiusAt;
    float innerRadius = 0.5f;
    float startAngle = 0.0f;
    float endAngle = 90.0f;
    float height = 0.3f;
    int segments = 0;  // facets along the sweep; 0 picks one per 3 degrees (at least 1)
    // False leaves out the inner wall and the end caps: the faces nobody sees while the piece sits in
    // a whole ring around a pillar that fills the hole.
    bool closed = true;
};

// The sector of the outline between startAngle and endAngle, from innerRadius out to the outline.
// nullptr with a logged error when there is no outline, the sweep is empty or above 360 degrees, the
// height is not positive, or the outline comes within innerRadius somewhere in the sweep.
std::shared_ptr<Mesh> BuildOutlineSector(const OutlineSectorShape& shape);

}  // namespace Engine
