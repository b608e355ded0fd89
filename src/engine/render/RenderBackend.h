#pragma once
// RenderBackend: the interface between the render system and a drawing API. One file per backend:
// OpenGL (engine/render/gl/GlBackend.h) for windows, Null (engine/render/NullBackend.h) for headless
// runs. A frame is BeginFrame, DrawPass once per camera (lowest depth first), DrawCanvas, EndFrame.
#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/CanvasDrawList.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"

namespace Engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    // Starts a frame of `size` window pixels, cleared to opaque black.
    virtual void BeginFrame(glm::ivec2 size) = 0;
    // Clears the pass's viewport as asked, draws its opaque list, then its (sorted) transparent list.
    virtual void DrawPass(const CameraPass& pass) = 0;
    // Draws the canvas over the whole frame.
    virtual void DrawCanvas(const CanvasDrawList& canvas) = 0;
    // Finishes the frame and shows it, when there is a window.
    virtual void EndFrame() = 0;
    // Keeps every finished frame readable by ReadFrame from the next frame on. Off by default for a
    // window, which is then drawn into directly; backends without a window always keep frames.
    virtual void KeepFrames(bool keep) = 0;
    // The last finished frame as RGBA, top row first; nullptr before the first kept frame.
    virtual std::shared_ptr<Texture> ReadFrame() = 0;
};

}  // namespace Engine
