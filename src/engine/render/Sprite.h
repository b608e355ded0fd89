#pragma once
// Sprite: a named rectangle of a texture, with the pivot it turns around and its scale in the world.
// Sprites are shared (std::shared_ptr<Sprite>) and treated as immutable once made; an atlas is one
// texture with many sprites. As a resource, "ui/panel" names the image "ui/panel.png" of the data
// folder, shown whole with a centred pivot.
//
// Units: `rect` is in texture pixels with the origin at the texture's LOWER-left corner (y up, like
// every rect in the engine); `pivot` is a fraction of the rect (0.5, 0.5 = centre); a sprite drawn in
// the world is NativeSize() / pixelsPerUnit world units big. `border` holds the nine-slice insets in
// pixels (left, bottom, right, top); all zero for a plain sprite.
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/RectTransform.h"
#include "engine/render/Texture.h"

namespace Engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;              // texture pixels, origin lower-left
    glm::vec2 pivot{0.5f};  // fraction of rect
    float pixelsPerUnit = 100.0f;
    glm::vec4 border{0.0f};  // nine-slice insets in pixels: left, bottom, right, top

    // A sprite covering `rect` of `texture`. nullptr with a logged error when the texture is null or
    // the rect leaves the texture.
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture, Rect rect,
                                          glm::vec2 pivot = glm::vec2(0.5f), float pixelsPerUnit = 100.0f,
                                          glm::vec4 border = glm::vec4(0.0f));
    // A sprite covering the whole texture (name = texture name). nullptr when the texture is null.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               float pixelsPerUnit = 100.0f);

    // Size of the rect in pixels (what "set native size" gives a UI image).
    glm::vec2 NativeSize() const { return rect.size; }
    // Size in world units.
    glm::vec2 WorldSize() const { return rect.size / pixelsPerUnit; }
    // The rect in texture coordinates (0..1, origin lower-left).
    Rect UvRect() const;
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    // Resource loading (see engine/assets/Resources.h): cached by path.
    static std::shared_ptr<Sprite> LoadResource(const std::string& path);
    static std::shared_ptr<Sprite> ReadResource(const std::string& path);
};

}  // namespace Engine
