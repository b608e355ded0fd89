/*
 * Tests, grows and transforms axis-aligned boxes, going through corner form where that is simpler.
 */
#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace Engine {

bool Bounds::Contains(const glm::vec3& p) const {
    const glm::vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// Boxes overlap when their centres are no further apart on each axis than the summed extents;
// touching counts.
bool Bounds::Intersects(const Bounds& other) const {
    const glm::vec3 d = glm::abs(center - other.center), reach = extents + other.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

void Bounds::Encapsulate(const glm::vec3& p) {
    *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    // Centre moves with the matrix; extents grow by the absolute values of the linear part.
    const glm::vec3 c = glm::vec3(matrix * glm::vec4(center, 1.0f));
    glm::vec3 e(0.0f);
    // Turning extents (1, 1, 1) by 45 degrees about z gives x = 0.707 + 0.707 = 1.414.
    for (int axis = 0; axis < 3; ++axis) e += glm::abs(glm::vec3(matrix[axis])) * extents[axis];
    return {c, e};
}

}  // namespace Engine
