#pragma once
// TextRenderer: turns UTF-8 text into pixels with the engine's font (DejaVu Sans, found through
// fontconfig; the setting "render.fontPath" overrides it). Works without a window, so headless runs
// measure and lay out text exactly as windowed ones do.
//
// Sizes are in pixels of the target (the canvas renderer passes font size x scale factor). The
// rendered texture is white with the glyph coverage in alpha; tint it with the draw colour.
// Rendered textures are cached by (text, size, style, width) for a few frames of reuse.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/TextAlign.h"
#include "engine/render/Texture.h"

#include "engine/core/WorldSystem.h"

namespace Engine {

struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
};

class TextRenderer : public WorldSystem {
public:
    TextRenderer();
    // The renderer of the running world (opens the font on first use).
    static TextRenderer& Instance();
    // False (with one logged error) when no font could be opened; then Measure returns zero sizes and
    // Render returns nullptr.
    bool IsAvailable();

    // Width and height of one line in pixels (no wrapping; '\n' is not special here).
    glm::ivec2 MeasureLine(std::string_view utf8, TextStyle style);
    // Height of one line and the distance between baselines of consecutive lines, in pixels.
    int LineHeight(TextStyle style);
    // Splits text into lines: at '\n' always, and between words where a line would pass maxWidth
    // pixels (maxWidth <= 0: no wrapping). A single word wider than maxWidth is broken between
    // characters.
    std::vector<std::string> WrapLines(std::string_view utf8, TextStyle style, float maxWidth);
    // Size of the wrapped block (widest line x lines * line height * lineSpacing).
    glm::ivec2 MeasureBlock(std::string_view utf8, TextStyle style, float maxWidth, float lineSpacing = 1.0f);

    // One line as a texture sized exactly to MeasureLine; nullptr for empty text or no font.
    std::shared_ptr<Texture> RenderLine(std::string_view utf8, TextStyle style);
    // A wrapped block with lines aligned inside its width; nullptr for empty text or no font.
    std::shared_ptr<Texture> RenderBlock(std::string_view utf8, TextStyle style, float maxWidth,
                                         TextAlignH align, float lineSpacing = 1.0f);

    // Drops cached textures not used in the last `frames` calls of EndFrame (called by the renderer).
    void EndFrame(int frames = 120);

    ~TextRenderer() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Engine
