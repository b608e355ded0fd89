#pragma once
// RenderQueue: what one camera draws in one frame, as the render system hands it to a backend.
// Refilled each frame from the enabled renderers into the same pass, whose lists keep their capacity,
// so a steady frame allocates nothing; pointers in it are valid until the frame is drawn (destruction
// is deferred to the end of the frame).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace Engine {

class Mesh;

enum class ClearMode { Color, DepthOnly, Nothing };

// A vertex of geometry made each frame (sprites, particles, trails).
struct DrawVertex {
    glm::vec3 position;  // world units
    glm::vec2 uv;
    Color color;
};

struct MeshDraw {
    std::shared_ptr<Mesh> mesh;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    float depth = 0.0f;  // of the mesh's centre along the view; opaque draws go nearest first
};

// Unlit triangles (three vertices each) with one texture (null: white). The vertices are a range of
// the pass's vertex pool (CameraPass::VerticesOf).
struct GeometryDraw {
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    std::shared_ptr<Texture> texture;
    BlendMode blend = BlendMode::Alpha;
};

struct TransparentDraw {
    int sortingOrder = 0;  // lower first
    float depth = 0.0f;    // distance along the view; farther first
    uint32_t filed = 0;    // filing order: equal draws keep it
    std::variant<MeshDraw, GeometryDraw> draw;
};

struct LightSetup {
    glm::vec3 direction{0.3f, -1.0f, 0.5f};  // where the light travels (world, normalised)
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambient{0.4f, 0.4f, 0.45f, 1.0f};
};

struct CameraPass {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};  // projection * view, for culling
    glm::vec3 position{0.0f};
    glm::vec3 forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    ClearMode clear = ClearMode::Color;
    Color background = Color::Black();
    glm::ivec4 viewport{0, 0, 0, 0};  // x, y, width, height in window pixels (origin lower-left)
    LightSetup light;
    std::vector<MeshDraw> opaque;              // sorted nearest first by the render system
    std::vector<TransparentDraw> transparent;  // sorted by the render system before drawing
    std::vector<DrawVertex> vertices;          // every geometry draw's vertices, in filing order

    // Empties the draw lists (keeping their capacity) for the next camera or frame.
    void ClearDraws();
    // Distance of a world point along the view direction (for sorting).
    float DepthOf(const glm::vec3& world) const;
    // Whether any of the box `local` (in the space `model` maps to the world) can be in view: false
    // only when the whole box lies outside one side of the view volume.
    bool MayShow(const Bounds& local, const glm::mat4& model) const;
    // Files a mesh into the opaque or transparent list according to its material; a mesh wholly
    // outside the view is left out (no draw, nothing to shade).
    void AddMesh(std::shared_ptr<Mesh> mesh, const Material* material, const glm::mat4& model,
                 int sortingOrder);
    // Files the vertices appended to `vertices` since `firstVertex` as one transparent draw (nothing
    // when none were appended).
    void AddGeometry(size_t firstVertex, std::shared_ptr<Texture> texture, BlendMode blend,
                     const glm::vec3& sortPoint, int sortingOrder);
    std::span<const DrawVertex> VerticesOf(const GeometryDraw& geometry) const;
};

}  // namespace Engine
