#pragma once
// Texture: an RGBA8 image kept on the CPU, plus a GPU copy that the active render backend creates
// lazily the first time the texture is drawn and refreshes whenever the pixels change (MarkChanged).
// Textures loaded as resources know their size from the image file's header and decode their pixels
// only when something first needs them (drawing, reading or editing them), so a headless run, which
// draws nothing, never decodes a picture and a windowed one decodes only what it shows.
// Textures are shared: sprites, materials and draw lists hold std::shared_ptr<Texture>; the GPU copy
// is released by the backend once the last holder lets go.
//
// Pixel layout: row 0 is the TOP row of the image (file order), 4 bytes per pixel (R, G, B, A), not
// premultiplied. Texture coordinates (UVs) elsewhere in the engine point up: (0, 0) is the lower-left
// corner of the image and (1, 1) the upper-right, the same way as canvas and sprite rects.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace Engine {

// Linear: smooth, with mipmaps for pictures drawn smaller than their pixels. Unscaled: smooth without
// mipmaps, for pictures made at the size they are drawn (text), which saves making and sampling them.
// Point: nearest pixel.
enum class TextureFilter { Linear, Unscaled, Point };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    // Decodes a PNG/JPEG/... file (stb_image), forcing RGBA8. nullptr with a logged error on failure.
    static std::shared_ptr<Texture> FromFile(const std::string& path);
    // Decodes an image held in memory (e.g. downloaded bytes). nullptr with a logged error on failure.
    static std::shared_ptr<Texture> FromEncoded(const std::string& bytes, std::string name);
    // Takes `rgba` (width * height * 4 bytes, top row first). nullptr with a logged error when the size
    // does not match or a side is not positive.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba,
                                               std::string name = "");
    // A width x height texture filled with one colour.
    static std::shared_ptr<Texture> Filled(int width, int height, Color color, std::string name = "");
    // Resource loading (see engine/assets/Resources.h): "ui/panel" reads "ui/panel.png" (or .jpg) of
    // the data folder; cached by path. Only the header is read here; the pixels follow on first use
    // (a file that turns out to be damaged then logs an error and reads as transparent).
    static std::shared_ptr<Texture> LoadResource(const std::string& path);
    static std::shared_ptr<Texture> ReadResource(const std::string& path);
    // The shared 1x1 opaque white texture, used where a draw has no texture.
    static const std::shared_ptr<Texture>& White();

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    // Process-unique id, never reused; backends key their GPU copies by it.
    uint64_t Id() const { return id_; }

    const std::vector<uint8_t>& Pixels() const {
        if (!decoded_) DecodeSource();
        return pixels_;
    }
    // Writable pixels; call MarkChanged() after editing so the GPU copy is refreshed. From then on
    // the pixels are the texture's own, no longer those of its file.
    std::vector<uint8_t>& MutablePixels() {
        if (!decoded_) DecodeSource();
        sourceFile_.clear();
        return pixels_;
    }
    // False while the pixels of a texture loaded as a resource wait in their file.
    bool HasPixels() const { return decoded_; }
    // Lets go of pixels that are still exactly those of the texture's file (a backend calls it once
    // they are on the GPU); they are read again if needed. Other textures keep their pixels.
    void ReleasePixels();
    void MarkChanged() { ++version_; }
    // Bumped by every change; backends re-upload when it differs from what they hold.
    uint64_t Version() const { return version_; }

    // Pixel at column x, row y (row 0 on top); transparent black outside the image.
    Color GetPixel(int x, int y) const;
    // Sets one pixel (ignored outside the image) and marks the texture changed.
    void SetPixel(int x, int y, Color color);

    TextureFilter Filter() const { return filter_; }
    void SetFilter(TextureFilter filter) { filter_ = filter, ++version_; }
    TextureWrap Wrap() const { return wrap_; }
    void SetWrap(TextureWrap wrap) { wrap_ = wrap, ++version_; }

    // Writes the pixels as a PNG file (atomically).
    [[nodiscard]] bool SavePng(const std::string& path) const;

    Texture(int width, int height, std::vector<uint8_t> rgba, std::string name);  // use the factories

private:
    void DecodeSource() const;  // reads sourceFile_ into pixels_

    int width_;
    int height_;
    mutable std::vector<uint8_t> pixels_;
    mutable std::string
        sourceFile_;               // the image file pixels_ can be read from again; "" for pixels of its own
    mutable bool decoded_ = true;  // pixels_ holds the pixels
    std::string name_;
    uint64_t id_;
    uint64_t version_ = 1;
    TextureFilter filter_ = TextureFilter::Linear;
    TextureWrap wrap_ = TextureWrap::Clamp;
};

}  // namespace Engine
