/*
 * Creates textures from files, encoded bytes, raw RGBA pixels or a single colour, and gives
 * bounds-checked access to their pixels. Textures read as resources are lazy: ReadResource takes
 * only the size from the file, DecodeSource fills in the pixels later, and ReleasePixels can drop
 * them again while the source file is known. The width and height stay as first read, so a later
 * decode has to match them. Failures are logged and yield nullptr, false or transparent pixels.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/ImageCodec.h"

namespace Engine {

namespace {

// Ids start at 1 and rise with each texture; the atomic counter keeps them distinct across
// threads.
uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::shared_ptr<Texture> FromDecoded(const std::string& bytes, std::string name) {
    ImageCodec::Image image;
    std::string error;
    if (!ImageCodec::Decode(bytes, image, error)) {
        Log::Error("image \"" + name + "\" could not be decoded (" + error + "); use a PNG or JPEG file");
        return nullptr;
    }
    return std::make_shared<Texture>(image.width, image.height, std::move(image.pixels), std::move(name));
}

}  // namespace

// Does not check that the pixel count fits the size. FromPixels does that for callers, while
// ReadResource passes an empty vector on purpose.
Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width),
      height_(height),
      pixels_(std::move(rgba)),
      name_(std::move(name)),
      id_(NextTextureId()) {}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
    std::string bytes;
    if (Result<> r = Files::ReadText(path, bytes); !r) {
        Log::Error("image file could not be read: " + r.error);
        return nullptr;
    }
    return FromDecoded(bytes, path);
}

std::shared_ptr<Texture> Texture::FromEncoded(const std::string& bytes, std::string name) {
    return FromDecoded(bytes, std::move(name));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba,
                                             std::string name) {
    // A 2 x 3 image needs exactly 24 bytes. The cast comes first so that the product is computed
    // in size_t and not in int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Error("texture \"" + name + "\": " + std::to_string(rgba.size()) + " bytes do not make a " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA image");
        return nullptr;
    }
    return std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
}

std::shared_ptr<Texture> Texture::Filled(int width, int height, Color color, std::string name) {
    // FromPixels rejects such a size, so this path logs the error and returns nullptr before a
    // negative size could reach the vector.
    if (width <= 0 || height <= 0) return FromPixels(width, height, {}, std::move(name));
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    const uint8_t rgba[4] = {Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                             Color::ToByte(color.a)};
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = rgba[i % 4];
    return std::make_shared<Texture>(width, height, std::move(pixels), std::move(name));
}

// One shared 1 x 1 texture, made on the first call and kept until the program ends, so the
// returned reference stays valid.
const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = Filled(1, 1, Color::White(), "white");
    return white;
}

std::shared_ptr<Texture> Texture::LoadResource(const std::string& path) {
    return Resources::Load<Texture>(path);
}

std::shared_ptr<Texture> Texture::ReadResource(const std::string& path) {
    std::string file = Resources::FindFile(path, {".png", ".jpg", ""});
    if (file.empty()) {
        Log::Error("image resource \"" + path + "\" not found in the data folder (expected " + path +
                   ".png)");
        return nullptr;
    }
    int width = 0, height = 0;
    std::string error;
    if (!ImageCodec::ReadSize(file, width, height, error)) {
        Log::Error("image \"" + file + "\" could not be read (" + error + "); use a PNG or JPEG file");
        return nullptr;
    }
    // The texture is named after the resource path, while the file found for it is kept separately
    // for DecodeSource.
    auto texture = std::make_shared<Texture>(width, height, std::vector<uint8_t>(), path);
    texture->sourceFile_ = std::move(file);
    texture->decoded_ = false;
    return texture;
}

// Acts only on textures that can be decoded again from their file. Those made from pixels hold the
// sole copy and are left alone.
void Texture::ReleasePixels() {
    if (sourceFile_.empty() || !decoded_) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels_);
    decoded_ = false;
}

// Const because it only fills in pixels the texture already stands for. Marked as decoded up
// front, whatever the outcome, so a broken file is not tried again on each access.
void Texture::DecodeSource() const {
    decoded_ = true;
    const std::string& file = sourceFile_;
    std::string bytes;
    ImageCodec::Image image;
    std::string error;
    if (Result<> read = Files::ReadText(file, bytes); !read)
        error = read.error;
    else if (ImageCodec::Decode(bytes, image, error) && (image.width != width_ || image.height != height_))
        error = "its size changed since it was first read";
    // The size was compared above because pixel access computes its index from width_ and height_;
    // an image of another size would be read out of step or past its end.
    if (error.empty()) {
        pixels_ = std::move(image.pixels);
        return;
    }
    // Logged before sourceFile_ is cleared, since `file` is a reference to it.
    Log::Error("image \"" + file + "\" could not be decoded (" + error + "); it shows as transparent");
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    sourceFile_.clear();  // the transparent pixels are its own now: never read the file again
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // Rows are stored one after another: in a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 +
    // 1) * 4 = 36.
    const uint8_t* p = &Pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

// Coordinates outside the texture are ignored and do not mark it as changed.
void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &MutablePixels()[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = Color::ToByte(color.r);
    p[1] = Color::ToByte(color.g);
    p[2] = Color::ToByte(color.b);
    p[3] = Color::ToByte(color.a);
    MarkChanged();
}

bool Texture::SavePng(const std::string& path) const {
    std::string png = ImageCodec::EncodePng(width_, height_, 4, Pixels().data());
    if (png.empty()) {
        Log::Error("texture \"" + name_ + "\" could not be encoded as PNG");
        return false;
    }
    if (Result<> r = Files::WriteAtomically(path, png); !r) {
        Log::Error("texture \"" + name_ + "\" could not be saved: " + r.error);
        return false;
    }
    return true;
}

}  // namespace Engine
