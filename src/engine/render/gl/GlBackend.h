#pragma once
// GlBackend: draws frames with OpenGL 3.3 core (or GLES 3; shaders keep to the shared subset).
// Frames are drawn straight into the window. When frames are kept for screenshots (KeepFrames, and
// always without a window) they are drawn into an offscreen framebuffer of the window's size instead,
// which is then copied to the window; the offscreen copy holds the last finished frame. GPU copies of
// textures and meshes are made on first use, refreshed when their Version() changes and released once the CPU
// object is gone.
//
// Needs a current GL context on the calling thread for its whole life (the window provides it).
#include <functional>
#include <memory>

#include "engine/render/RenderBackend.h"

namespace Engine {

class GlBackend final : public RenderBackend {
public:
    // `present` shows the window's default framebuffer (a buffer swap); empty for offscreen use.
    explicit GlBackend(std::function<void()> present = {});
    ~GlBackend() override;

    const char* Name() const override { return "opengl"; }
    void BeginFrame(glm::ivec2 size) override;
    void DrawPass(const CameraPass& pass) override;
    void DrawCanvas(const CanvasDrawList& canvas) override;
    void EndFrame() override;
    void KeepFrames(bool keep) override;
    std::shared_ptr<Texture> ReadFrame() override;

    // True when the context was usable and the built-in shaders compiled.
    bool IsReady() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Engine
