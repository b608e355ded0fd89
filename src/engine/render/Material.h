#pragma once
// Material: how a surface looks — a colour, an optional texture, lit or self-illuminated, and how it
// blends with what is behind it. Materials are shared between renderers (std::shared_ptr<Material>);
// changing one changes every renderer that uses it (MeshRenderer::OwnMaterial gives a private copy).
//
// Lit surfaces take diffuse light from the scene's one directional light (engine/render/Light.h) plus
// the ambient colour; self-illuminated ones show colour x texture as they are.
//
// As a resource, "Materials/piece" reads "Materials/piece.material.json" (or ".json") of the data
// folder: { "color": "#FF8800", "texture": "art/stripes", "shading": 0, "blend": 0 } with shading
// 0 lit / 1 self-illuminated and blend 0 opaque / 1 alpha / 2 additive.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace Engine {

class Reflector;

enum class Shading { Lit, SelfIlluminated };
enum class BlendMode { Opaque, Alpha, Additive };

class Material {
public:
    std::string name;
    Color color = Color::White();
    std::shared_ptr<Texture> texture;  // null: plain colour
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Opaque;
    glm::vec2 textureScale{1.0f};  // UV multiplier (tiling)
    glm::vec2 textureOffset{0.0f};

    static std::shared_ptr<Material> Create(Color color, Shading shading = Shading::Lit,
                                            BlendMode blend = BlendMode::Opaque);
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
    bool IsTransparent() const { return blend != BlendMode::Opaque; }

    static void Reflect(Reflector& r);
    static std::shared_ptr<Material> LoadResource(const std::string& path);
    static std::shared_ptr<Material> ReadResource(const std::string& path);
    // The material renderers use when they have none: white, lit.
    static const std::shared_ptr<Material>& Default();
};

}  // namespace Engine
