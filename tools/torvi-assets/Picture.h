#pragma once
// Picture: one finished sprite image, straight-alpha RGBA8 with the top row first, plus its nine-slice
// insets (left, bottom, right, top, in pixels; all zero for a plain sprite) for stretchable UI frames.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "Canvas.h"

namespace TorviAssets {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    glm::vec4 border{0.0f};

    static Picture From(const Canvas& canvas, glm::vec4 border = glm::vec4(0.0f)) {
        return {canvas.Width(), canvas.Height(), canvas.ToRgba8(), border};
    }
};

}  // namespace TorviAssets
