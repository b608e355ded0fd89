#include "engine/render/OutlineMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Facets meeting at more than this keep their own flat normals: a corner of the outline.
constexpr float kSharpDegrees = 30.0f;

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
    // Quad a-b-c-d (in order around it) with a normal per corner, wound so its face points along
    // `outward`.
    void Quad(const glm::vec3 (&p)[4], const glm::vec3 (&n)[4], const glm::vec2 (&uv)[4], glm::vec3 outward) {
        uint32_t i[4];
        for (int k = 0; k < 4; ++k) i[k] = Vertex(p[k], n[k], uv[k]);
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

float DistanceToLine(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float length = glm::length(ab);
    return length > 1e-9f ? glm::length(glm::cross(p - a, ab)) / length : glm::length(p - a);
}

// The outer edge sampled along the sweep, and the samples where its facets begin and end.
struct Outline {
    const OutlineSectorShape& shape;
    std::vector<float> angles, radii;
    float step = 0.0f;  // degrees between samples

    glm::vec3 At(int s, float y) const { return Direction(angles[s]) * radii[s] + glm::vec3(0, y, 0); }
    glm::vec3 AtAngle(float degrees) const { return Direction(degrees) * shape.outerRadiusAt(degrees); }

    // Samples first..last fit one facet: every sample between, and the outline halfway between
    // samples, stays within the tolerance of it.
    bool Fits(int first, int last) const {
        const glm::vec3 a = At(first, 0), b = At(last, 0);
        const float allowed = std::max(shape.tolerance, 1e-5f * glm::length(b - a));
        for (int s = first; s < last; ++s) {
            if (s > first && DistanceToLine(At(s, 0), a, b) > allowed) return false;
            if (shape.tolerance > 0 && DistanceToLine(AtAngle(angles[s] + step * 0.5f), a, b) > allowed)
                return false;
        }
        return true;
    }
    // A run spans at most 90 degrees, so each end of it sees its half of the inner arc.
    std::vector<int> Breaks() const {
        std::vector<int> breaks{0};
        const int segments = int(angles.size()) - 1;
        for (int first = 0; first < segments;) {
            int last = first + 1;
            while (last < segments && angles[last + 1] - angles[first] <= 90.0f && Fits(first, last + 1))
                ++last;
            breaks.push_back(last);
            first = last;
        }
        return breaks;
    }
    // Whether the outline turns sharply at sample s (looked at one sample either side, also past
    // the ends of the sweep, so that neighbouring sectors agree on their shared edge).
    bool SharpAt(int s) const {
        const glm::vec3 before = At(s, 0) - AtAngle(angles[s] - step),
                        after = AtAngle(angles[s] + step) - At(s, 0);
        const float cosine = glm::dot(glm::normalize(before), glm::normalize(after));
        return cosine < std::cos(glm::radians(kSharpDegrees));
    }
    // The outline's own normal at sample s, facing away from the axis.
    glm::vec3 SmoothNormalAt(int s) const {
        const glm::vec3 tangent = AtAngle(angles[s] + step) - AtAngle(angles[s] - step);
        glm::vec3 n = glm::cross(tangent, glm::vec3(0, 1, 0));
        if (glm::dot(n, Direction(angles[s])) < 0) n = -n;
        return glm::length(n) > 1e-9f ? glm::normalize(n) : Direction(angles[s]);
    }
};

// Samples of the inner arc between two samples of the sweep: every `step`-th, always both ends.
std::vector<int> InnerPoints(int first, int last, int step) {
    std::vector<int> points;
    for (int s = first; s < last; s += step) points.push_back(s);
    points.push_back(last);
    return points;
}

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
    Outline outline{shape, std::vector<float>(segments + 1), std::vector<float>(segments + 1),
                    sweep / segments};
    float reach = 0.0f;
    for (int s = 0; s <= segments; ++s) {
        outline.angles[s] = shape.startAngle + sweep * s / segments;
        outline.radii[s] = shape.outerRadiusAt(outline.angles[s]);
        if (!(outline.radii[s] > shape.innerRadius)) {
            Log::Error("outline sector: the outline reaches inside the inner radius at " +
                       std::to_string(outline.angles[s]) +
                       " degrees; make the outline wider or the hole smaller");
            return nullptr;
        }
        reach = std::max(reach, outline.radii[s]);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "outlineSector";
    Builder b(mesh);
    const float top = shape.height * 0.5f, bottom = -top, ri = shape.innerRadius;
    auto inner = [&](int s, float y) { return Direction(outline.angles[s]) * ri + glm::vec3(0, y, 0); };
    auto outer = [&](int s, float y) { return outline.At(s, y); };
    auto planarUv = [&](glm::vec3 p) {
        return glm::vec2(p.x / (2 * reach) + 0.5f, -p.z / (2 * reach) + 0.5f);
    };
    // The inner arc keeps within the tolerance too; without one it follows every sample.
    int innerStep = 1;
    if (shape.tolerance > 0 && ri > shape.tolerance) {
        const float chordDegrees = glm::degrees(2.0f * std::acos(1.0f - shape.tolerance / ri));
        innerStep = std::max(1, int(chordDegrees / outline.step));
    }

    const std::vector<int> breaks = outline.Breaks();
    for (size_t run = 0; run + 1 < breaks.size(); ++run) {
        const int first = breaks[run], last = breaks[run + 1];
        // Seated in a whole ring, the inner arc lies inside the pillar: the ends of the run do.
        const std::vector<int> arc =
            shape.closed ? InnerPoints(first, last, innerStep) : std::vector<int>{first, last};
        // Top and bottom: each end of the run fans over its half of the inner arc; the middle
        // triangle joins the two fans.
        for (float y : {top, bottom}) {
            if (y < 0 && !shape.closed) continue;  // a seated piece is only ever seen from above
            const glm::vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
            auto vertex = [&](glm::vec3 p) { return b.Vertex(p, n, planarUv(p)); };
            const uint32_t from = vertex(outer(first, y)), to = vertex(outer(last, y));
            std::vector<uint32_t> in;
            for (int s : arc) in.push_back(vertex(inner(s, y)));
            const size_t middle = in.size() / 2;
            b.Triangle(from, to, in[middle], n);
            for (size_t k = 0; k < middle; ++k) b.Triangle(from, in[k], in[k + 1], n);
            for (size_t k = middle; k + 1 < in.size(); ++k) b.Triangle(to, in[k], in[k + 1], n);
        }
        // Outer wall: one facet per run, facing away from the axis; smooth where the outline is.
        const glm::vec3 a = outer(first, 0), c = outer(last, 0);
        glm::vec3 facing = glm::cross(c - a, glm::vec3(0, 1, 0));
        const glm::vec3 away = Direction((outline.angles[first] + outline.angles[last]) * 0.5f);
        if (glm::dot(facing, away) < 0) facing = -facing;
        facing = glm::length(facing) > 1e-6f ? glm::normalize(facing) : away;
        const glm::vec3 n0 = outline.SharpAt(first) ? facing : outline.SmoothNormalAt(first);
        const glm::vec3 n1 = outline.SharpAt(last) ? facing : outline.SmoothNormalAt(last);
        const float u0 = float(first) / segments, u1 = float(last) / segments;
        b.Quad({outer(first, bottom), outer(last, bottom), outer(last, top), outer(first, top)},
               {n0, n1, n1, n0}, {glm::vec2{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}}, facing);
        // Inner wall, facing the axis.
        for (size_t k = 0; k + 1 < arc.size() && ri > 0 && shape.closed; ++k) {
            const int s = arc[k], e = arc[k + 1];
            const glm::vec3 in0 = -Direction(outline.angles[s]), in1 = -Direction(outline.angles[e]);
            const glm::vec3 in = -Direction((outline.angles[s] + outline.angles[e]) * 0.5f);
            const float v0 = float(s) / segments, v1 = float(e) / segments;
            b.Quad({inner(s, bottom), inner(e, bottom), inner(e, top), inner(s, top)}, {in0, in1, in1, in0},
                   {glm::vec2{v0, 0}, {v1, 0}, {v1, 1}, {v0, 1}}, in);
        }
    }
    // End caps close an open sector.
    if (sweep < 360.0f && shape.closed) {
        for (int s : {0, segments}) {
            const float side = s == 0 ? -1.0f : 1.0f;
            const glm::vec3 n = Direction(outline.angles[s] + 90.0f * side);
            b.Quad({inner(s, bottom), outer(s, bottom), outer(s, top), inner(s, top)}, {n, n, n, n},
                   {glm::vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}}, n);
        }
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace Engine
