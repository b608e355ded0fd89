#pragma once
// NullBackend: the backend of headless runs. It draws nothing; its frames are filled with the
// clear colour of the first camera that clears to a colour (black without one), so screenshots of
// headless runs are valid images of the right size.
#include "engine/render/RenderBackend.h"

namespace Engine {

class NullBackend final : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    void BeginFrame(glm::ivec2 size) override;
    void DrawPass(const CameraPass& pass) override;
    void DrawCanvas(const CanvasDrawList&) override {}
    void EndFrame() override;
    void KeepFrames(bool) override {}  // its frames are always kept
    std::shared_ptr<Texture> ReadFrame() override;

private:
    glm::ivec2 size_{0, 0};
    Color fill_ = Color::Black();
    bool colorChosen_ = false;
    glm::ivec2 lastSize_{0, 0};
    Color lastFill_ = Color::Black();
    bool haveFrame_ = false;
};

}  // namespace Engine
