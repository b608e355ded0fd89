#pragma once
// Screenshot: the picture of the last finished frame. A window is drawn into directly, which leaves
// nothing to read back, so whoever wants pictures of a windowed run asks first (KeepFrames); from
// the next frame on, Capture and LastFrame read what the last frame drew (in a routine after
// EndOfFrame that is the current frame). Headless runs always have their frames: an image of the
// screen's size in the clear colour (see engine/render/NullBackend.h).
#include <memory>
#include <string>

#include "engine/io/Result.h"
#include "engine/render/Texture.h"

namespace Engine {

class Screenshot {
public:
    // Keeps the frames of the running renderer readable from the next frame on (or stops keeping
    // them), at the cost of drawing them offscreen and copying them to the window.
    static void KeepFrames(bool keep = true);
    // Writes the last frame as an RGB PNG of the screen's size, replacing `path` atomically.
    // Fails (and writes nothing) before the first kept frame or without a renderer.
    [[nodiscard]] static Result<> Capture(const std::string& path);
    // The last frame as RGBA, top row first; nullptr before the first kept frame or without a renderer.
    static std::shared_ptr<Texture> LastFrame();
};

}  // namespace Engine
