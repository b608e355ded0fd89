#pragma once
// ImageCodec: the engine's only door to the image decoder and PNG encoder. Kept apart so that the
// codec library is compiled into one file with private linkage (tools may carry their own copy).
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::ImageCodec {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA8, top row first
};

// Decodes PNG, JPEG, BMP, TGA... to RGBA8. False with `error` set when the bytes are not an image.
bool Decode(const std::string& bytes, Image& out, std::string& error);
// Reads only the header of the image file `path` for its size. False with `error` set when the file
// cannot be read or is not an image.
bool ReadSize(const std::string& path, int& width, int& height, std::string& error);
// Encodes `channels` (3 or 4) bytes per pixel, top row first, as PNG bytes. Empty on failure.
std::string EncodePng(int width, int height, int channels, const uint8_t* pixels);

}  // namespace Engine::ImageCodec
