#pragma once
// SpriteRenderer: draws a sprite in the world as a flat quad in its object's local xy plane, seen
// from -z, sprite.WorldSize() big, placed so the sprite's pivot sits at the object's origin. Always
// self-illuminated and alpha-blended; among other transparent draws it sorts by sortingOrder, then
// back to front. Template fields: "sprite" (a sprite resource), "color", "flipX", "flipY",
// "sortingOrder".
#include <array>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

class Reflector;

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    BlendMode blend = BlendMode::Alpha;

    static void Reflect(Reflector& r);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }

    Bounds WorldBounds() const override;
    void Submit(CameraPass& pass) const override;

private:
    // Corners in world space: lower-left, lower-right, upper-right, upper-left.
    std::array<glm::vec3, 4> WorldCorners() const;
};

}  // namespace Engine
