/*
 * Wraps the stb image libraries, converting between encoded bytes and plain pixel arrays in
 * memory. Decode goes from header check to pixel decode to copy, and writes to its output only on
 * success. ReadSize stops at the header, and EncodePng collects the encoder's output in a string.
 */
#include "engine/render/ImageCodec.h"

// Private copies: the asset tool links its own codec, so these must not export symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstdio>

#include "engine/io/PictureLimits.h"

namespace Engine::ImageCodec {

bool Decode(const std::string& bytes, Image& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The header is read first so that an oversized picture is refused before its pixels are
    // decoded. When the header itself cannot be read, control falls through and the full load
    // below supplies the error.
    if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &w, &h, &channels)) {
        if (std::string refused = PictureLimits::Refusal(w, h); !refused.empty()) {
            error = std::move(refused);
            return false;
        }
    }
    // The final 4 forces RGBA output, while `channels` still reports what the source held. A 10 x
    // 10 RGB picture therefore yields 400 bytes, not 300.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unknown image format";
        return false;
    }
    if (w <= 0 || h <= 0) {  // a header of no size the decoder let through
        stbi_image_free(data);
        error = "a picture of no pixels";
        return false;
    }
    out.width = w;
    out.height = h;
    // Widening w first keeps the byte count out of int arithmetic. The copy lets the decoder's
    // buffer be freed at once.
    out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

bool ReadSize(const std::string& path, int& width, int& height, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open the file";
        return false;
    }
    int channels = 0;
    const bool ok = stbi_info_from_file(file, &width, &height, &channels) != 0;
    std::fclose(file);
    if (!ok) error = stbi_failure_reason() ? stbi_failure_reason() : "unknown image format";
    return ok && width > 0 && height > 0;
}

std::string EncodePng(int width, int height, int channels, const uint8_t* pixels) {
    std::string png;
    // The encoder may deliver its output in several pieces, so each is appended. The lambda
    // captures nothing because it must convert to a C function pointer; the string travels as
    // `context`.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, channels, pixels, width * channels)) return {};
    return png;
}

}  // namespace Engine::ImageCodec
