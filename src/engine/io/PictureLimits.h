#pragma once
// PictureLimits: the largest picture the game decodes. A picture file states its size in its header
// and the decoder allocates that much before reading a pixel, so a few bytes of a downloaded avatar or
// a bundle's sprite could claim gigabytes; such a file is refused before decoding. The largest
// picture the game ships is well under a tenth of this.
#include <cstdint>
#include <string>

namespace Engine::PictureLimits {

inline constexpr int64_t kMaxPixels = 4096 * 4096;

// Empty when a picture of `width` x `height` may be decoded, otherwise why not.
inline std::string Refusal(int width, int height) {
    if (width <= 0 || height <= 0) return "";  // the decoder says what is wrong with it
    if (int64_t(width) * int64_t(height) <= kMaxPixels) return "";
    return "the picture claims " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels, more than the 4096x4096 the game decodes";
}

}  // namespace Engine::PictureLimits
