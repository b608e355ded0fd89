#pragma once
// Shapes: signed distance fields that the painter fills. A shape answers, for a point, how far it is
// from the shape's outline (negative inside), in the units of the space it was made in. Every shape
// also carries a box that holds it entirely, so the painter only visits pixels that can be touched.
//
// Polygons answer with a lower bound (still more than 32 units) for points that far from their box,
// which keeps big pictures cheap: nothing the painters do looks further than that.
//
// Units: whatever space the caller draws in (the canvas maps it to pixels, see Canvas.h); y points
// down like image rows; angles are in radians, positive turning from +x towards +y.
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace TorviAssets {

using Vec2 = glm::vec2;

struct Box {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Box Grown(float by) const { return {min - Vec2(by), max + Vec2(by)}; }
    Box United(const Box& o) const;
    Box Intersected(const Box& o) const;
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
};

class Shape {
public:
    using Field = std::function<float(Vec2)>;
    Shape() = default;
    Shape(Field field, Box bounds);

    float Distance(Vec2 p) const { return (*field_)(p); }
    const Box& Bounds() const { return bounds_; }
    bool Inside(Vec2 p) const { return Distance(p) < 0.0f; }

private:
    std::shared_ptr<const Field> field_;  // shared: shapes are copied freely into combinations
    Box bounds_;
};

// Primitives.
Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);  // distance is approximate away from the outline
Shape RoundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius);
Shape Capsule(Vec2 a, Vec2 b, float radius);
Shape Polygon(std::vector<Vec2> points);  // simple polygon, either winding
Shape Ring(Vec2 centre, float radius, float halfWidth);
// Part of a ring from angle `from` to `to` (to > from), with round ends.
Shape Arc(Vec2 centre, float radius, float halfWidth, float from, float to);
Shape Star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotation);
Shape RegularPolygon(Vec2 centre, float radius, int sides, float rotation);
Shape HalfPlane(Vec2 point, Vec2 outwardNormal, Box bounds);  // inside = behind the normal

// Combinations. Distances stay exact outside the result and conservative inside, which is all the
// painter needs for anti-aliased edges.
Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& cut);
Shape Grow(const Shape& s, float by);            // outline moved outwards by `by` (negative shrinks)
Shape Outline(const Shape& s, float halfWidth);  // a band of 2 * halfWidth centred on the outline
Shape Translated(const Shape& s, Vec2 by);
Shape Rotated(const Shape& s, Vec2 pivot, float angle);
Shape Scaled(const Shape& s, Vec2 pivot, float factor);

}  // namespace TorviAssets
