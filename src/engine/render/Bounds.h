#pragma once
// Bounds: an axis-aligned box in world units, given by its centre and extents (half sizes). Renderers
// report theirs in world space; gameplay reads heights and centres from them (a piece's top, the
// ball's size), so they are computed from the transform and never need a GPU.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size on each axis

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    glm::vec3 Size() const { return extents * 2.0f; }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    bool Contains(const glm::vec3& p) const;
    bool Intersects(const Bounds& other) const;
    // Grows to include a point or another box.
    void Encapsulate(const glm::vec3& p);
    void Encapsulate(const Bounds& other);
    // The box around this box after `matrix` (rotated boxes grow to stay axis-aligned).
    Bounds Transformed(const glm::mat4& matrix) const;
};

}  // namespace Engine
