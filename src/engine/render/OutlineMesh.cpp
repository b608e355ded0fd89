#include "engine/render/OutlineMesh.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"

namespace Engine {

namespace {

glm::vec3 Direction(float degrees) {
    const float a = glm::radians(degrees);
    return {std::cos(a), 0.0f, -std::sin(a)};
}

class Builder {
public:
    explicit Builder(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}
    uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        mesh_->positions.push_back(p);
        mesh_->normals.push_back(n);
        mesh_->uvs.push_back(uv);
        return static_cast<uint32_t>(mesh_->positions.size() - 1);
    }
    // Quad a-b-c-d (in order around it), wound so its face points along `outward`.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n, glm::vec3 outward,
              glm::vec2 uvA, glm::vec2 uvB, glm::vec2 uvC, glm::vec2 uvD) {
        uint32_t i[4] = {Vertex(a, n, uvA), Vertex(b, n, uvB), Vertex(c, n, uvC), Vertex(d, n, uvD)};
        Triangle(i[0], i[1], i[2], outward);
        Triangle(i[0], i[2], i[3], outward);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
        const auto& p = mesh_->positions;
        if (glm::dot(glm::cross(p[b] - p[a], p[c] - p[a]), outward) < 0) std::swap(b, c);
        mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
    }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace

std::shared_ptr<Mesh> BuildOutlineSector(const OutlineSectorShape& shape) {
    const float sweep = shape.endAngle - shape.startAngle;
    if (!shape.outerRadiusAt || sweep <= 0 || sweep > 360.0f || shape.height <= 0 || shape.innerRadius < 0) {
        Log::Error(
            "outline sector needs an outline, a sweep of (0, 360] degrees, a positive height and "
            "a non-negative inner radius");
        return nullptr;
    }
    const int segments = shape.segments > 0 ? shape.segments : std::max(1, int(std::ceil(sweep / 3.0f)));
    std::vector<float> angles(segments + 1), radii(segments + 1);
    float reach = 0.0f;
    for (int s = 0; s <= segments; ++s) {
        angles[s] = shape.startAngle + sweep * s / segments;
        radii[s] = shape.outerRadiusAt(angles[s]);
        if (!(radii[s] > shape.innerRadius)) {
            Log::Error("outline sector: the outline reaches inside the inner radius at " +
                       std::to_string(angles[s]) + " degrees; make the outline wider or the hole smaller");
            return nullptr;
        }
        reach = std::max(reach, radii[s]);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "outlineSector";
    Builder b(mesh);
    const float top = shape.height * 0.5f, bottom = -top, ri = shape.innerRadius;
    auto inner = [&](int s, float y) { return Direction(angles[s]) * ri + glm::vec3(0, y, 0); };
    auto outer = [&](int s, float y) { return Direction(angles[s]) * radii[s] + glm::vec3(0, y, 0); };
    auto planarUv = [&](glm::vec3 p) {
        return glm::vec2(p.x / (2 * reach) + 0.5f, -p.z / (2 * reach) + 0.5f);
    };

    // Runs of segments whose outer points lie on one straight line (a polygon's side) get one outer
    // facet and a fan on top and bottom: the same solid in about half the triangles.
    auto straightAt = [&](int s) {  // outer(s - 1), outer(s) and outer(s + 1) are collinear
        const glm::vec3 a = outer(s - 1, 0), b = outer(s, 0), c = outer(s + 1, 0);
        const glm::vec3 ab = b - a, bc = c - b;
        return glm::length(glm::cross(ab, bc)) <= 1e-5f * glm::length(ab) * glm::length(bc);
    };
    for (int first = 0; first < segments;) {
        int last = first + 1;
        while (last < segments && straightAt(last) && angles[last + 1] - angles[first] <= 90.0f) ++last;
        const float u0 = float(first) / segments, u1 = float(last) / segments;
        for (float y : {top, bottom}) {
            const glm::vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
            auto triangle = [&](glm::vec3 p, glm::vec3 q, glm::vec3 r) {
                b.Triangle(b.Vertex(p, n, planarUv(p)), b.Vertex(q, n, planarUv(q)),
                           b.Vertex(r, n, planarUv(r)), n);
            };
            if (last == first + 1) {
                glm::vec3 p[4] = {inner(first, y), outer(first, y), outer(last, y), inner(last, y)};
                b.Quad(p[0], p[1], p[2], p[3], n, n, planarUv(p[0]), planarUv(p[1]), planarUv(p[2]),
                       planarUv(p[3]));
                continue;
            }
            // Each end of the side sees its half of the inner arc (well within the tangents from
            // it: a run spans at most 90 degrees); the middle triangle joins the two fans.
            const int middle = (first + last) / 2;
            triangle(outer(first, y), outer(last, y), inner(middle, y));
            for (int s = first; s < middle; ++s) triangle(outer(first, y), inner(s, y), inner(s + 1, y));
            for (int s = middle; s < last; ++s) triangle(outer(last, y), inner(s, y), inner(s + 1, y));
        }
        // Outer wall: one flat facet per run, facing away from the axis.
        const glm::vec3 a = outer(first, 0), c = outer(last, 0);
        glm::vec3 facing = glm::cross(c - a, glm::vec3(0, 1, 0));
        const glm::vec3 away = Direction((angles[first] + angles[last]) * 0.5f);
        if (glm::dot(facing, away) < 0) facing = -facing;
        facing = glm::length(facing) > 1e-6f ? glm::normalize(facing) : away;
        b.Quad(outer(first, bottom), outer(last, bottom), outer(last, top), outer(first, top), facing, facing,
               {u0, 0}, {u1, 0}, {u1, 1}, {u0, 1});
        // Inner wall, one facet per segment, facing the axis.
        for (int s = first; s < last && ri > 0 && shape.closed; ++s) {
            const glm::vec3 in = -Direction((angles[s] + angles[s + 1]) * 0.5f);
            const float v0 = float(s) / segments, v1 = float(s + 1) / segments;
            b.Quad(inner(s, bottom), inner(s + 1, bottom), inner(s + 1, top), inner(s, top), in, in, {v0, 0},
                   {v1, 0}, {v1, 1}, {v0, 1});
        }
        first = last;
    }
    // End caps close an open sector.
    if (sweep < 360.0f && shape.closed) {
        for (int s : {0, segments}) {
            const float side = s == 0 ? -1.0f : 1.0f;
            const glm::vec3 n = Direction(angles[s] + 90.0f * side);
            b.Quad(inner(s, bottom), outer(s, bottom), outer(s, top), inner(s, top), n, n, {0, 0}, {1, 0},
                   {1, 1}, {0, 1});
        }
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace Engine
