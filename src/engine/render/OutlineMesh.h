#pragma once
// OutlineMesh: flat solids whose outer edge follows an outline r(theta) — the pieces of a shaped
// platform (a square, a star, a gear). The ring sector of engine/render/Mesh.h is the special case of
// a constant outline.
//
// Conventions are those of RingSectorShape: angles in degrees about +y, 0 along +x, growing the way a
// positive y rotation turns (towards -z); world units; the solid is `height` thick, centred on y = 0.
// The outline is sampled `segments` times; consecutive samples that stay within `tolerance` of one
// straight line (a polygon's side, or a gentle curve where the tolerance is under a pixel) share one
// outer facet, and the top and bottom there are fans. Facets take the outline's own normals where it
// is smooth and keep flat ones where it turns sharply, so corners stay sharp and curves look round.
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
    int segments = 0;  // samples along the sweep; 0 picks one per 3 degrees (at least 1)
    // How far (world units) a facet may stray from the outline between its ends; 0 merges only
    // straight stretches. The inner arc is cut as coarsely as the same tolerance allows.
    float tolerance = 0.0f;
    // False leaves out the inner wall, the end caps and the bottom, and cuts the inner edge of the
    // top only where the outer facets end: the faces nobody sees while the piece sits in a whole ring
    // around a pillar that fills the hole, seen from above as every whole platform is.
    bool closed = true;
};

// The sector of the outline between startAngle and endAngle, from innerRadius out to the outline.
// nullptr with a logged error when there is no outline, the sweep is empty or above 360 degrees, the
// height is not positive, or the outline comes within innerRadius somewhere in the sweep.
std::shared_ptr<Mesh> BuildOutlineSector(const OutlineSectorShape& shape);

}  // namespace Engine
