#pragma once
// CollisionShape: the solid a rigid body collides as, in the local space of its object (world units,
// before the object's scale, which the body follows). A small value type: make one with a factory
// and hand it to RigidBody::SetShape, or set its fields from a template.
//
//   Box(size)               a box of that full size, centred on `center`
//   Sphere(radius)          centred on `center`
//   Cylinder(radius, height) standing along the local y axis, centred on `center`
//   ConvexHull(points)      the smallest convex solid around the points (a mesh's vertices, say);
//                           its centre of mass is the points' centroid
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {

class Reflector;

enum class ShapeKind { Box, Sphere, Cylinder, ConvexHull };

struct CollisionShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 size{1.0f};           // Box: full extents
    float radius = 0.5f;            // Sphere, Cylinder
    float height = 1.0f;            // Cylinder
    glm::vec3 center{0.0f};         // Box, Sphere, Cylinder: offset of the shape's centre from the object
    std::vector<glm::vec3> points;  // ConvexHull

    static CollisionShape Box(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f));
    static CollisionShape Sphere(float radius, glm::vec3 center = glm::vec3(0.0f));
    static CollisionShape Cylinder(float radius, float height, glm::vec3 center = glm::vec3(0.0f));
    static CollisionShape ConvexHull(std::vector<glm::vec3> points);

    // Where the body's centre of mass sits in the object's local space (before scale).
    glm::vec3 CenterOfMass() const;
    // Template fields: "kind" (0 box, 1 sphere, 2 cylinder, 3 convex hull), "size", "radius",
    // "height", "center", "points".
    static void Reflect(Reflector& r);
};

}  // namespace Engine
