/*
 * Builds sprites and reads them as resources. ReadResource goes through FromTexture, and that
 * through Create, the one place that checks the rect against the texture, so a failure there comes
 * back as nullptr.
 */
#include "engine/render/Sprite.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture, Rect rect,
                                       glm::vec2 pivot, float pixelsPerUnit, glm::vec4 border) {
    if (!texture) {
        Log::Error("sprite \"" + name + "\" needs a texture");
        return nullptr;
    }
    // The rect may touch the edges: in a 64x64 texture, min (32, 0) with size (32, 64) passes
    // because Max() is (64, 64).
    const bool inside = rect.min.x >= 0 && rect.min.y >= 0 && rect.size.x > 0 && rect.size.y > 0 &&
                        rect.Max().x <= texture->Width() && rect.Max().y <= texture->Height();
    if (!inside) {
        Log::Error("sprite \"" + name + "\": its rect leaves the " + std::to_string(texture->Width()) + "x" +
                   std::to_string(texture->Height()) + " texture \"" + texture->Name() + "\"");
        return nullptr;
    }
    // WorldSize divides by this value, so zero or less would give an infinite or mirrored sprite.
    if (pixelsPerUnit <= 0) {
        Log::Warning("sprite \"" + name + "\": pixels per unit must be positive; using 100");
        pixelsPerUnit = 100.0f;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->border = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) return Create("", nullptr, {});
    Rect whole{{0, 0}, {float(texture->Width()), float(texture->Height())}};
    // The name is copied out first because argument order is unspecified: the move in the call
    // could empty `texture` before Name() was read.
    std::string name = texture->Name();
    return Create(std::move(name), std::move(texture), whole, glm::vec2(0.5f), pixelsPerUnit);
}

Rect Sprite::UvRect() const {
    if (!texture) return {{0, 0}, {1, 1}};
    glm::vec2 size(texture->Width(), texture->Height());
    // A 32x64 rect at (32, 0) in a 128x64 texture gives min (0.25, 0) and size (0.25, 1).
    return {rect.min / size, rect.size / size};
}

std::shared_ptr<Sprite> Sprite::LoadResource(const std::string& path) {
    return Resources::Load<Sprite>(path);
}

std::shared_ptr<Sprite> Sprite::ReadResource(const std::string& path) {
    auto texture = Texture::LoadResource(path);
    if (!texture) return nullptr;
    auto sprite = FromTexture(texture);
    if (sprite) sprite->name = path;
    return sprite;
}

}  // namespace Engine
