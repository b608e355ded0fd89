/*
 * Builds shape values by setting a kind and the fields that kind uses, leaving the rest at their
 * defaults, and lists the fields for templates. Dimensions are stored as given, without a check.
 */
#include "engine/physics/CollisionShape.h"

#include "engine/assets/FieldCodec.h"

namespace Engine {

CollisionShape CollisionShape::Box(glm::vec3 size, glm::vec3 center) {
    CollisionShape s;
    s.kind = ShapeKind::Box;
    s.size = size;
    s.center = center;
    return s;
}

CollisionShape CollisionShape::Sphere(float radius, glm::vec3 center) {
    CollisionShape s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

CollisionShape CollisionShape::Cylinder(float radius, float height, glm::vec3 center) {
    CollisionShape s;
    s.kind = ShapeKind::Cylinder;
    s.radius = radius;
    s.height = height;
    s.center = center;
    return s;
}

CollisionShape CollisionShape::ConvexHull(std::vector<glm::vec3> points) {
    CollisionShape s;
    s.kind = ShapeKind::ConvexHull;
    s.points = std::move(points);
    return s;
}

// A hull ignores `center` and takes the plain average of its points, so a repeated point pulls it
// closer: x values 0, 0 and 3 give 1. Without points the answer is the origin, which avoids a
// division by zero.
glm::vec3 CollisionShape::CenterOfMass() const {
    if (kind != ShapeKind::ConvexHull) return center;
    if (points.empty()) return glm::vec3(0.0f);
    glm::vec3 sum(0.0f);
    for (const glm::vec3& p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

void CollisionShape::Reflect(Reflector& r) {
    r.Field("kind", &CollisionShape::kind);
    r.Field("size", &CollisionShape::size);
    r.Field("radius", &CollisionShape::radius);
    r.Field("height", &CollisionShape::height);
    r.Field("center", &CollisionShape::center);
    r.Field("points", &CollisionShape::points);
}

}  // namespace Engine
