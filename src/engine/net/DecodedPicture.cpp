/*
 * Turns encoded image bytes into RGBA8 pixels with its own copy of stb_image. Decode turns away
 * empty or over-long input, checks the dimensions in the header against PictureLimits, then
 * decodes and copies the pixels out. Each failure puts its reason in `error` and returns nullopt.
 */
#include "engine/net/DecodedPicture.h"

#include "engine/io/PictureLimits.h"

#include <climits>
#include <memory>

// Private copy of the decoder: other engine files may compile their own without clashing symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace Engine {

std::optional<DecodedPicture> DecodedPicture::Decode(std::string_view bytes, std::string& error) {
    if (bytes.empty()) {
        error = "no bytes";
        return std::nullopt;
    }
    if (bytes.size() > size_t(INT_MAX)) {
        error = "more than 2 GB of data";
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // Reads only the header, so an oversized picture is refused before its pixels are allocated.
    // An unreadable header skips the check.
    if (stbi_info_from_memory(data, int(bytes.size()), &width, &height, &channels)) {
        if (std::string refused = PictureLimits::Refusal(width, height); !refused.empty()) {
            error = std::move(refused);
            return std::nullopt;
        }
    }
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(data, int(bytes.size()), &width, &height, &channels, STBI_rgb_alpha),
        &stbi_image_free);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable image";
        return std::nullopt;
    }
    if (width <= 0 || height <= 0) {
        error = "a picture of no pixels";
        return std::nullopt;
    }
    DecodedPicture picture;
    picture.width = width;
    picture.height = height;
    // STBI_rgb_alpha yields four bytes per pixel whatever the file holds: 2 x 3 pixels copy 24
    // bytes.
    picture.rgba.assign(pixels.get(), pixels.get() + size_t(width) * size_t(height) * 4);
    return picture;
}

}  // namespace Engine
