#pragma once
// Screenshot: the picture of the last finished frame. Call it any time; it reads what the last
// frame drew (in a routine after EndOfFrame that is the current frame). Headless runs give an image
// of the screen's size in the clear colour (see engine/render/NullBackend.h).
#include <memory>
#include <string>

#include "engine/io/Result.h"
#include "engine/render/Texture.h"

namespace Engine {

class Screenshot {
public:
    // Writes the last frame as an RGB PNG of the screen's size, replacing `path` atomically.
    // Fails (and writes nothing) before the first frame or without a renderer.
    [[nodiscard]] static Result<> Capture(const std::string& path);
    // The last frame as RGBA, top row first; nullptr before the first frame or without a renderer.
    static std::shared_ptr<Texture> LastFrame();
};

}  // namespace Engine
