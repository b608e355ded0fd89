#pragma once
// DecodedPicture: an image file (PNG, JPEG, BMP, GIF's first frame, ...) turned into RGBA8 pixels,
// the form in which downloaded pictures are handed to render code. Row 0 is the TOP row of the image
// (file order), 4 bytes per pixel (R, G, B, A), not premultiplied: the layout Texture::FromPixels takes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct DecodedPicture {
    int width = 0;                   // pixels
    int height = 0;                  // pixels
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    // Decodes `bytes`; on failure returns nothing and says why in `error`.
    static std::optional<DecodedPicture> Decode(std::string_view bytes, std::string& error);
};

}  // namespace Engine
