/*
 * Generates the built-in shapes as indexed triangles and resolves their resource names. Each
 * generator feeds points to a MeshBuilder, which fixes the winding and finishes by computing
 * bounds. Cylinder is a full ring sector without a hole, so RingSector carries the walls, faces
 * and caps for both. ReadResource maps a name, with parameters for ring sectors, to one of these
 * generators.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// Atomic, so meshes created on different threads get different ids; counting starts at 1.
uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Collects vertices and orients every face outwards, whatever order the caller lists corners in.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name) : mesh_(std::make_shared<Mesh>()) {
        mesh_->name = std::move(name);
    }

    // Pushes to all three arrays together so they stay the same length, and returns the index that
    // Triangle expects.
    uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        mesh_->positions.push_back(p);
        mesh_->normals.push_back(n);
        mesh_->uvs.push_back(uv);
        return static_cast<uint32_t>(mesh_->positions.size() - 1);
    }
    // A triangle whose winding makes its face normal agree with `outward`.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
        const auto& p = mesh_->positions;
        // The cross product is the face normal for the order a, b, c. If it points against
        // `outward`, swapping two corners reverses it. Only the sign of the dot product matters,
        // so `outward` need not be unit length.
        if (glm::dot(glm::cross(p[b] - p[a], p[c] - p[a]), outward) < 0) std::swap(b, c);
        mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
    }
    glm::vec3 Centroid(uint32_t a, uint32_t b, uint32_t c) const {
        const auto& p = mesh_->positions;
        return (p[a] + p[b] + p[c]) / 3.0f;
    }
    // Quad a-b-c-d (corners in order around it) with one flat normal.
    void FlatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n, glm::vec2 uvMin = {0, 0},
                  glm::vec2 uvMax = {1, 1}) {
        uint32_t ia = Vertex(a, n, uvMin), ib = Vertex(b, n, {uvMax.x, uvMin.y});
        uint32_t ic = Vertex(c, n, uvMax), id = Vertex(d, n, {uvMin.x, uvMax.y});
        // Splits the quad along its a-c diagonal; both halves share those two vertices.
        Triangle(ia, ib, ic, n);
        Triangle(ia, ic, id, n);
    }
    std::shared_ptr<Mesh> Finish() {
        // Needed after the last vertex, since the bounds are computed from the positions present
        // at this moment.
        mesh_->MarkChanged();
        return mesh_;
    }

private:
    std::shared_ptr<Mesh> mesh_;
};

// A point at `degrees` about +y on a circle of `radius`, at height y (see RingSectorShape).
glm::vec3 OnCircle(float radius, float degrees, float y) {
    const float a = glm::radians(degrees);
    // Angle 0 lies on +x and 90 on -z. A negative radius gives the opposite point, which
    // RingSector uses for normals that face the axis.
    return {radius * std::cos(a), y, -radius * std::sin(a)};
}

}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// Must be called after editing the positions: it raises the version and recomputes the bounds,
// which otherwise keep describing the old shape.
void Mesh::MarkChanged() {
    ++version_;
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    // Starts as a zero-size box at the first point rather than at the origin, which would wrongly
    // be included for a mesh lying away from it.
    bounds_ = Bounds{positions[0], glm::vec3(0.0f)};
    for (const auto& p : positions) bounds_.Encapsulate(p);
}

std::shared_ptr<Mesh> Mesh::Box(glm::vec3 size) {
    MeshBuilder b("box");
    const glm::vec3 h = size * 0.5f;
    // Makes six faces, one per axis and side. Each gets its own four vertices, 24 in all, so
    // normals stay flat and edges look sharp.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = side;
            // The two axes spanning the face: for axis 1 (y) they are 2 (z) and 0 (x). The corner
            // order is the same for both sides, so Triangle flips the winding where needed.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto corner = [&](float su, float sv) {
                glm::vec3 p(0.0f);
                p[axis] = side * h[axis];
                p[u] = su * h[u];
                p[v] = sv * h[v];
                return p;
            };
            b.FlatQuad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n);
        }
    return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    MeshBuilder b("sphere");
    // Fewer than 3 segments or 2 rings would enclose no volume.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    for (int r = 0; r <= rings; ++r) {
        const float v = float(r) / rings;
        const float polar = glm::radians(180.0f * v);  // 0 at the top
        // Runs to `segments` inclusive: the last column repeats the first one's positions with u =
        // 1 instead of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / segments;
            // Sine and cosine of the polar angle give a unit vector, which serves as the normal
            // and, scaled by the radius, as the position.
            glm::vec3 n = OnCircle(std::sin(polar), 360.0f * u, std::cos(polar));
            b.Vertex(n * radius, n, {u, 1.0f - v});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // `a` is a vertex and `c` the one directly below it in the next ring. With 4 segments
            // a row has 5 vertices, so r = 1, s = 2 gives a = 7 and c = 12.
            const uint32_t a = r * row + s, c = a + row;
            // The sphere is centred on the origin, so a face's centroid points outwards. The first
            // and last rings meet in a pole, where one of the two triangles would have no area.
            if (r > 0) b.Triangle(a, a + 1, c + 1, b.Centroid(a, a + 1, c + 1));
            if (r < rings - 1) b.Triangle(a, c + 1, c, b.Centroid(a, c + 1, c));
        }
    return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    RingSectorShape shape;
    shape.innerRadius = 0.0f;
    shape.outerRadius = radius;
    shape.startAngle = 0.0f;
    shape.endAngle = 360.0f;
    shape.height = height;
    shape.segments = std::max(segments, 3);
    auto mesh = RingSector(shape);
    // RingSector returns nullptr for a radius or height that is not positive, and that result is
    // passed on.
    if (mesh) mesh->name = "cylinder";
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(glm::vec2 size) {
    MeshBuilder b("quad");
    const glm::vec2 h = size * 0.5f;
    // The normal is -z, so the quad faces a camera that looks along +z.
    b.FlatQuad({-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}, {0, 0, -1});
    return b.Finish();
}

std::shared_ptr<Mesh> Mesh::RingSector(const RingSectorShape& shape) {
    const float sweep = shape.endAngle - shape.startAngle;
    // Rejected up front because the later steps divide by the outer radius and rely on a positive
    // sweep.
    if (shape.innerRadius < 0 || shape.outerRadius <= shape.innerRadius || sweep <= 0 || shape.height <= 0) {
        Log::Error(
            "ring sector needs 0 <= inner < outer radius, end angle > start angle and a positive height");
        return nullptr;
    }
    // A sweep beyond 360 is cut to one full turn, so faces do not overlap, and a full turn gets no
    // end caps.
    const bool whole = sweep >= 360.0f;
    const float arc = whole ? 360.0f : sweep;
    // Without an explicit count, one segment covers at most 10 degrees: a sweep of 95 gives
    // ceil(9.5) = 10 segments.
    const int segments = shape.segments > 0 ? shape.segments : std::max(1, int(std::ceil(arc / 10.0f)));
    const float top = shape.height * 0.5f, bottom = -top;
    const float ri = shape.innerRadius, ro = shape.outerRadius;
    MeshBuilder b("ringSector");
    auto angleAt = [&](int s) { return shape.startAngle + arc * s / segments; };

    // Top and bottom faces: strips between the inner and outer arcs.
    for (float y : {top, bottom}) {
        const glm::vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
        for (int s = 0; s < segments; ++s) {
            const float a0 = angleAt(s), a1 = angleAt(s + 1);
            // Projects the texture straight down: x from -ro to ro becomes 0 to 1, and z is
            // negated because angles grow towards -z. The point at 90 degrees gets (0.5, 1).
            auto uv = [&](glm::vec3 p) { return glm::vec2(p.x / (2 * ro) + 0.5f, -p.z / (2 * ro) + 0.5f); };
            glm::vec3 p[4] = {OnCircle(ri, a0, y), OnCircle(ro, a0, y), OnCircle(ro, a1, y),
                              OnCircle(ri, a1, y)};
            uint32_t i[4];
            for (int k = 0; k < 4; ++k) i[k] = b.Vertex(p[k], n, uv(p[k]));
            b.Triangle(i[0], i[1], i[2], n);
            if (ri > 0) b.Triangle(i[0], i[2], i[3], n);  // a pie slice has no inner edge
        }
    }
    // Curved walls with smooth normals: outside, and inside when there is a hole.
    for (float radius : {ro, ri}) {
        if (radius <= 0) continue;
        // Exact comparison works because `radius` is a copy of `ro` or `ri`, and the two differ.
        // -1 turns the inner wall's normals towards the axis.
        const float facing = radius == ro ? 1.0f : -1.0f;
        for (int s = 0; s < segments; ++s) {
            const float a0 = angleAt(s), a1 = angleAt(s + 1);
            // Each normal depends only on its own angle, so neighbouring segments agree along
            // their shared edge and the wall shades as a smooth curve.
            const glm::vec3 n0 = OnCircle(facing, a0, 0), n1 = OnCircle(facing, a1, 0);
            const float u0 = float(s) / segments, u1 = float(s + 1) / segments;
            uint32_t i0 = b.Vertex(OnCircle(radius, a0, bottom), n0, {u0, 0});
            uint32_t i1 = b.Vertex(OnCircle(radius, a1, bottom), n1, {u1, 0});
            uint32_t i2 = b.Vertex(OnCircle(radius, a1, top), n1, {u1, 1});
            uint32_t i3 = b.Vertex(OnCircle(radius, a0, top), n0, {u0, 1});
            const glm::vec3 outward = OnCircle(facing, (a0 + a1) * 0.5f, 0);
            b.Triangle(i0, i1, i2, outward);
            b.Triangle(i0, i2, i3, outward);
        }
    }
    // End caps close an open sector.
    if (!whole) {
        for (float angle : {shape.startAngle, shape.endAngle}) {
            const float side = angle == shape.startAngle ? -1.0f : 1.0f;
            // Points away from the solid: for a start angle of 0 the normal lies at -90 degrees,
            // which is +z, while the sector extends towards -z.
            const glm::vec3 n = OnCircle(1, angle + 90.0f * side, 0);
            b.FlatQuad(OnCircle(ri, angle, bottom), OnCircle(ro, angle, bottom), OnCircle(ro, angle, top),
                       OnCircle(ri, angle, top), n);
        }
    }
    return b.Finish();
}

std::shared_ptr<Mesh> Mesh::LoadResource(const std::string& path) {
    return Resources::Load<Mesh>(path);
}

std::shared_ptr<Mesh> Mesh::ReadResource(const std::string& path) {
    if (path == "builtin/box") return Box();
    if (path == "builtin/sphere") return Sphere();
    if (path == "builtin/cylinder") return Cylinder();
    if (path == "builtin/quad") return Quad();
    RingSectorShape s;
    char close = 0;
    // Six conversions are required, the sixth being the character after the height, so a missing
    // number or parenthesis fails. "builtin/ringSector(0.5,1,0,90,0.2)" reads radii 0.5 and 1,
    // angles 0 to 90 and height 0.2. The segment count keeps its default.
    if (std::sscanf(path.c_str(), "builtin/ringSector(%f,%f,%f,%f,%f%c", &s.innerRadius, &s.outerRadius,
                    &s.startAngle, &s.endAngle, &s.height, &close) == 6 &&
        close == ')')
        return RingSector(s);
    Log::Error("mesh \"" + path +
               "\" is unknown; use builtin/box, builtin/sphere, builtin/cylinder, builtin/quad or "
               "builtin/ringSector(inner,outer,startDeg,endDeg,height)");
    return nullptr;
}

}  // namespace Engine
