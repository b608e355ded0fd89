#pragma once
// CanvasDrawList: everything the UI draws in one frame, in the order it is drawn (hierarchy order:
// later items cover earlier ones). The canvas is drawn over the world, after every camera.
//
// Who fills it: UI code registers a source with CanvasDrawList::AddSource; every frame the render
// system clears the list, calls the sources in ascending `order` (ties in the order added) and then
// draws the result. The null backend (headless runs) collects the list the same way without drawing,
// so tests can read LastFrame().
//
// Units: canvas reference pixels, origin at the lower-left corner of the screen, y up. The canvas
// covers the whole window: `canvasSize` is the window size divided by `scaleFactor` (window pixels per
// reference pixel), both set by the UI's canvas scaler each frame before drawing.
//
// Lifetime: items hold shared textures, so a texture stays valid until the frame is drawn even when
// the UI drops it meanwhile. The list is refilled every frame; do not keep item pointers. Refilling
// reuses the items of earlier frames (strings keep their capacity), so a steady frame allocates nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/RectTransform.h"
#include "engine/render/Color.h"
#include "engine/render/TextAlign.h"
#include "engine/render/Texture.h"

namespace Engine {

// A named vec4 uniform handed to a custom canvas shader (scalars go in x).
struct ShaderParam {
    std::string name;
    glm::vec4 value{0.0f};
};

// A textured, tinted quad. Corners go counter-clockwise from the lower-left: (lower-left, lower-right,
// upper-right, upper-left), so rotated and skewed quads work; FromRect fills them for the usual case.
// A quad with a collapsed corner is a triangle (radial fills build on that).
struct CanvasQuad {
    glm::vec2 corners[4]{};                            // reference pixels
    glm::vec2 uvs[4]{{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // texture coordinates, origin lower-left
    Color color = Color::White();                      // multiplies the texture
    std::shared_ptr<Texture> texture;                  // null: plain colour
    std::optional<Rect> clip;                          // reference pixels; nothing outside is drawn
    std::string shader;                                // "" the default; else a CanvasShader name
    std::vector<ShaderParam> params;                   // uniforms of the custom shader

    // Axis-aligned quad over `rect` showing `uv` of the texture.
    static CanvasQuad FromRect(const Rect& rect, const Rect& uv = Rect{{0, 0}, {1, 1}});
};

// A run of UTF-8 text laid out inside `rect` (in the text's own space) and placed on the canvas by
// `transform` (2D affine, local -> reference pixels; identity for unrotated text). The renderer
// rasterises it with TextRenderer at fontSize * scaleFactor window pixels so it stays sharp.
// Line breaks ('\n') are honoured; lines that do not fit vertically are still drawn (clip to hide).
struct CanvasText {
    std::string text;
    float fontSize = 36.0f;  // reference pixels (line height is about 1.17 of it)
    Color color = Color::White();
    Rect rect;
    glm::mat3 transform{1.0f};
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    TextOverflow overflow = TextOverflow::Wrap;
    bool bold = false;
    float lineSpacing = 1.0f;  // multiplies the font's line height
    std::optional<Rect> clip;  // reference pixels
};

using CanvasItem = std::variant<CanvasQuad, CanvasText>;

class CanvasDrawList {
public:
    glm::vec2 canvasSize{1080.0f, 1920.0f};  // reference pixels covered by the window
    float scaleFactor = 0.5f;                // window pixels per reference pixel

    void Add(CanvasQuad quad);
    void Add(CanvasText text);
    // A text item showing `text` with the other fields at their defaults, for the caller to set. The
    // string is copied into an item's kept buffer, so per-frame labels cost no allocation.
    CanvasText& AddText(std::string_view text);
    // Shorthand: a plain or textured axis-aligned quad.
    void AddRect(const Rect& rect, Color color, std::shared_ptr<Texture> texture = nullptr,
                 const Rect& uv = Rect{{0, 0}, {1, 1}}, std::optional<Rect> clip = std::nullopt);
    std::span<const CanvasItem> Items() const { return {items_.data(), used_}; }
    size_t Size() const { return used_; }
    // Empties the list; its items stay allocated for the next fill (their textures are let go).
    void Clear();

    // --- sources ---
    using Source = std::function<void(CanvasDrawList&)>;
    // Registers a source called every frame before the canvas is drawn; returns its id.
    static int AddSource(int order, Source source);
    static void RemoveSource(int id);
    // Clears `list` and lets every source fill it (used by the render backends and tests).
    static void Collect(CanvasDrawList& list);
    // The list drawn (or, headless, collected) by the latest frame.
    static const CanvasDrawList& LastFrame();
    // Makes `list` the last frame; `list` gets the previous one's buffers back, cleared.
    static void KeepAsLastFrame(CanvasDrawList& list);

private:
    // The next item to fill: a kept one from an earlier frame or a new one.
    CanvasItem& NextSlot();

    std::vector<CanvasItem> items_;  // the first used_ are this frame's
    size_t used_ = 0;
};

}  // namespace Engine
