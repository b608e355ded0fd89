/*
 * Builds 2D shapes as signed distance functions, negative inside and positive outside, each paired
 * with a bounding box. Basic shapes compute the distance directly; Star and RegularPolygon go
 * through Polygon; the combining functions wrap the fields of their inputs in a new one. Shapes do
 * not change once made, so a change of form means a new Shape.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace TorviAssets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFarAway = 32.0f;

Box BoxAround(Vec2 centre, Vec2 half) {
    return {centre - half, centre + half};
}

// Starts from the first point, so the list must not be empty.
Box BoxOf(const std::vector<Vec2>& points) {
    Box box{points.front(), points.front()};
    for (Vec2 p : points) {
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

// As y points down, a positive angle turns clockwise on screen: (0, -1) turned by 90 degrees
// becomes (1, 0), from up to right.
Vec2 Turn(Vec2 v, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Box Box::United(const Box& o) const {
    return {glm::min(min, o.min), glm::max(max, o.max)};
}
// Boxes that do not meet give a min greater than max on some axis.
Box Box::Intersected(const Box& o) const {
    return {glm::max(min, o.min), glm::min(max, o.max)};
}

// The field is held as shared and const, so copies of a Shape, such as those captured by the
// combining functions, share one function.
Shape::Shape(Field field, Box bounds)
    : field_(std::make_shared<const Field>(std::move(field))), bounds_(bounds) {}

Shape Circle(Vec2 centre, float radius) {
    return Shape([=](Vec2 p) { return glm::length(p - centre) - radius; }, BoxAround(centre, Vec2(radius)));
}

Shape Ellipse(Vec2 centre, Vec2 radii) {
    // Scaled circle, corrected by the gradient length so that edges stay about one unit wide.
    return Shape(
        [=](Vec2 p) {
            Vec2 q = (p - centre) / radii;
            float k0 = glm::length(q);
            float k1 = glm::length(q / radii);
            // At the centre both lengths are zero and the division would fail, so the smaller
            // radius is used as the depth there.
            return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
        },
        BoxAround(centre, radii));
}

Shape RoundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius) {
    // A corner radius larger than half a side would turn the box inside out, so it is capped; an
    // oversized one gives rounded ends.
    float r = std::min({cornerRadius, halfSize.x, halfSize.y});
    return Shape(
        [=](Vec2 p) {
            Vec2 q = glm::abs(p - centre) - halfSize + Vec2(r);
            // The first term is the distance outside the inner box, the second the depth inside
            // it. For half size (10, 5) and r = 2, a point 13 to the right of the centre has q =
            // (5, -3) and gives 5 + 0 - 2 = 3.
            return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        BoxAround(centre, halfSize));
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
    Box box{glm::min(a, b) - Vec2(radius), glm::max(a, b) + Vec2(radius)};
    return Shape(
        [=](Vec2 p) {
            Vec2 pa = p - a, ba = b - a;
            float len2 = glm::dot(ba, ba);
            // How far along the segment the nearest point lies, held to its ends. If a equals b
            // the length is zero and the capsule becomes a circle.
            float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
            return glm::length(pa - ba * h) - radius;
        },
        box);
}

// Takes the nearest edge for the distance and counts edge crossings for the sign, so corners may
// run in either direction. The list must hold at least one point; the last joins back to the
// first.
Shape Polygon(std::vector<Vec2> points) {
    Box box = BoxOf(points);
    auto pts = std::make_shared<const std::vector<Vec2>>(std::move(points));
    return Shape(
        [pts, box](Vec2 p) {
            // Far from the box, the distance to the box is a cheap lower bound (see Shapes.h).
            Vec2 outside = glm::max(glm::max(box.min - p, p - box.max), Vec2(0.0f));
            float toBox = glm::length(outside);
            // Positive is right here, since a point outside the box is outside the polygon too.
            if (toBox > kFarAway) return toBox;
            const std::vector<Vec2>& v = *pts;
            size_t n = v.size();
            float best = glm::dot(p - v[0], p - v[0]);
            float sign = 1.0f;
            for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                Vec2 e = v[j] - v[i];
                Vec2 w = p - v[i];
                float len2 = glm::dot(e, e);
                float h = len2 > 0.0f ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
                Vec2 b = w - e * h;
                best = std::min(best, glm::dot(b, b));
                // Tests whether the edge spans the height of p and on which side p lies. Using >=
                // at one end and < at the other counts a corner shared by two edges once, so the
                // sign does not flip twice.
                bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
            }
            // Squared distances are compared in the loop, so a single root is enough.
            return sign * std::sqrt(best);
        },
        box);
}

Shape Ring(Vec2 centre, float radius, float halfWidth) {
    return Shape([=](Vec2 p) { return std::abs(glm::length(p - centre) - radius) - halfWidth; },
                 BoxAround(centre, Vec2(radius + halfWidth)));
}

// Expects from <= to, in radians. Past either end the distance is to the end point, which rounds
// the ends; the box covers the full ring.
Shape Arc(Vec2 centre, float radius, float halfWidth, float from, float to) {
    Vec2 a = centre + radius * Vec2(std::cos(from), std::sin(from));
    Vec2 b = centre + radius * Vec2(std::cos(to), std::sin(to));
    float mid = 0.5f * (from + to), half = 0.5f * (to - from);
    return Shape(
        [=](Vec2 p) {
            Vec2 d = p - centre;
            float angle = std::atan2(d.y, d.x) - mid;
            // Brings the difference into -pi to pi, so arcs across the atan2 seam work: -3 against
            // a middle of 3 is -6, which becomes about 0.28.
            angle = std::remainder(angle, 2.0f * kPi);  // relative to the middle of the arc
            if (std::abs(angle) <= half) return std::abs(glm::length(d) - radius) - halfWidth;
            return std::min(glm::length(p - a), glm::length(p - b)) - halfWidth;
        },
        BoxAround(centre, Vec2(radius + halfWidth)));
}

// Corners alternate between the two radii, starting with an outer one; at rotation 0 that one
// points up.
Shape Star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotation) {
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outerRadius : innerRadius;
        float angle = rotation - kPi / 2.0f + kPi * float(i) / float(points);
        corners.push_back(centre + r * Vec2(std::cos(angle), std::sin(angle)));
    }
    return Polygon(std::move(corners));
}

Shape RegularPolygon(Vec2 centre, float radius, int sides, float rotation) {
    std::vector<Vec2> corners;
    for (int i = 0; i < sides; ++i) {
        float angle = rotation - kPi / 2.0f + 2.0f * kPi * float(i) / float(sides);
        corners.push_back(centre + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
    return Polygon(std::move(corners));
}

// The side the normal points away from is inside. The plane has no end, so the caller gives the
// bounds; the normal must not have zero length.
Shape HalfPlane(Vec2 point, Vec2 outwardNormal, Box bounds) {
    Vec2 n = glm::normalize(outwardNormal);
    return Shape([=](Vec2 p) { return glm::dot(p - point, n); }, bounds);
}

Shape Union(const Shape& a, const Shape& b) {
    return Shape([=](Vec2 p) { return std::min(a.Distance(p), b.Distance(p)); },
                 a.Bounds().United(b.Bounds()));
}

// The list must not be empty, as the first shape starts both the box and the distance.
Shape Union(const std::vector<Shape>& shapes) {
    Box box = shapes.front().Bounds();
    for (const Shape& s : shapes) box = box.United(s.Bounds());
    return Shape(
        [shapes](Vec2 p) {
            float d = shapes.front().Distance(p);
            for (const Shape& s : shapes) d = std::min(d, s.Distance(p));
            return d;
        },
        box);
}

// The larger distance wins, so a point has to be inside both.
Shape Intersect(const Shape& a, const Shape& b) {
    return Shape([=](Vec2 p) { return std::max(a.Distance(p), b.Distance(p)); },
                 a.Bounds().Intersected(b.Bounds()));
}

// Negating the cut swaps its inside and outside. Cutting never adds area, so the bounds of a still
// hold.
Shape Subtract(const Shape& a, const Shape& cut) {
    return Shape([=](Vec2 p) { return std::max(a.Distance(p), -cut.Distance(p)); }, a.Bounds());
}

Shape Grow(const Shape& s, float by) {
    // A negative value shrinks the shape but leaves the box as it was, which is larger than needed
    // yet still encloses it.
    return Shape([=](Vec2 p) { return s.Distance(p) - by; }, s.Bounds().Grown(std::max(by, 0.0f)));
}

Shape Outline(const Shape& s, float halfWidth) {
    // The band lies half inside and half outside the old edge.
    return Shape([=](Vec2 p) { return std::abs(s.Distance(p)) - halfWidth; }, s.Bounds().Grown(halfWidth));
}

Shape Translated(const Shape& s, Vec2 by) {
    return Shape([=](Vec2 p) { return s.Distance(p - by); }, {s.Bounds().min + by, s.Bounds().max + by});
}

Shape Rotated(const Shape& s, Vec2 pivot, float angle) {
    const Box& b = s.Bounds();
    std::vector<Vec2> corners;
    for (Vec2 c : {b.min, Vec2(b.max.x, b.min.y), b.max, Vec2(b.min.x, b.max.y)})
        corners.push_back(pivot + Turn(c - pivot, angle));
    // The point is turned back by -angle and looked up in the unturned shape. The box encloses the
    // four turned corners, so it can be looser than the shape.
    return Shape([=](Vec2 p) { return s.Distance(pivot + Turn(p - pivot, -angle)); }, BoxOf(corners));
}

Shape Scaled(const Shape& s, Vec2 pivot, float factor) {
    const Box& b = s.Bounds();
    Box box{pivot + (b.min - pivot) * factor, pivot + (b.max - pivot) * factor};
    // Dividing finds the point in the original and multiplying restores true distances: with
    // factor 2, a distance of 1 there is 2 here. The factor must be above zero.
    return Shape([=](Vec2 p) { return s.Distance(pivot + (p - pivot) / factor) * factor; }, box);
}

}  // namespace TorviAssets
