#pragma once
// Mesh: triangles on the CPU (positions, normals, texture coordinates, indices) with their local
// bounds. The render backend uploads a GPU copy lazily and refreshes it after MarkChanged(). Meshes
// are shared (std::shared_ptr<Mesh>) between renderers.
//
// Conventions: world units; the world is left-handed like Transform (x right, y up, z forward).
// Triangles are listed so that cross(b - a, c - a) points out of the surface. UVs have their origin at
// the lower-left of the texture.
//
// Built-in shapes, also loadable as resources by name:
//   "builtin/box"      unit cube centred on the origin
//   "builtin/sphere"   sphere of radius 0.5
//   "builtin/cylinder" radius 0.5, height 1, centred on the origin, axis y
//   "builtin/quad"     1 x 1 in the xy plane facing -z (towards a camera looking along +z)
//   "builtin/ringSector(inner,outer,startDeg,endDeg,height)"  see RingSectorShape
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Bounds.h"

namespace Engine {

// A piece of a flat ring (a platform piece): the part of the ring between innerRadius and outerRadius
// (world units) whose angle about +y lies in [startAngle, endAngle] (degrees; 0 is +x and angles grow
// the way a positive y rotation turns, towards -z), `height` thick, centred on y = 0. innerRadius 0
// gives a pie slice; a 360 degree sweep gives a whole ring without end caps.
struct RingSectorShape {
    float innerRadius = 0.5f;
    float outerRadius = 1.5f;
    float startAngle = 0.0f;
    float endAngle = 30.0f;
    float height = 0.3f;
    int segments = 0;  // facets along the arc; 0 picks one per 10 degrees (at least 1)
};

class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position
    std::vector<glm::vec2> uvs;      // one per position
    std::vector<uint32_t> indices;   // three per triangle

    // Process-unique id, never reused; backends key their GPU copies by it.
    uint64_t Id() const { return id_; }
    uint64_t Version() const { return version_; }
    // Call after editing the arrays: recomputes the bounds and asks for a new GPU copy.
    void MarkChanged();
    const Bounds& LocalBounds() const { return bounds_; }
    size_t TriangleCount() const { return indices.size() / 3; }

    static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 32);
    static std::shared_ptr<Mesh> Quad(glm::vec2 size = glm::vec2(1.0f));
    // nullptr with a logged error when the radii or angles make no solid (outer <= inner, empty sweep,
    // height <= 0).
    static std::shared_ptr<Mesh> RingSector(const RingSectorShape& shape);

    // Resource loading by the built-in names above (cached by name).
    static std::shared_ptr<Mesh> LoadResource(const std::string& path);
    static std::shared_ptr<Mesh> ReadResource(const std::string& path);

    Mesh();

private:
    uint64_t id_;
    uint64_t version_ = 1;
    Bounds bounds_;
};

}  // namespace Engine
