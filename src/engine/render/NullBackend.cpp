/*
 * Stands in for a drawing API by tracking only a frame's size and one fill colour, which EndFrame
 * saves for ReadFrame to turn into a texture.
 */
#include "engine/render/NullBackend.h"

namespace Engine {

void NullBackend::BeginFrame(glm::ivec2 size) {
    size_ = size;
    fill_ = Color::Black();
    colorChosen_ = false;
}

void NullBackend::DrawPass(const CameraPass& pass) {
    if (colorChosen_ || pass.clear != ClearMode::Color) return;
    // Alpha is forced to 1, so the saved frame is opaque.
    fill_ = pass.background.WithAlpha(1.0f);
    colorChosen_ = true;
}

void NullBackend::EndFrame() {
    lastSize_ = size_;
    lastFill_ = fill_;
    haveFrame_ = true;
}

std::shared_ptr<Texture> NullBackend::ReadFrame() {
    if (!haveFrame_ || lastSize_.x <= 0 || lastSize_.y <= 0) return nullptr;
    return Texture::Filled(lastSize_.x, lastSize_.y, lastFill_, "frame");
}

}  // namespace Engine
