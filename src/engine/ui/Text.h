#pragma once
// Text: a label drawn inside its object's rect with the engine font (engine/render/TextRenderer.h).
// Sizes are reference pixels. Lines break at '\n' and, with `wrap`, between words at the rect's width;
// lines that do not fit vertically are still drawn (put a Mask above to hide them).
// Best fit: with `bestFit` the label uses the largest whole font size between minSize and maxSize at
// which the text fits the rect (minSize when none does); fontSize is then not used for drawing.
// Colour tweens drive the colour.
//
// Template fields: those of Graphic, "text", "fontSize", "alignment" ("UpperLeft" ... "LowerRight"),
// "bold", "wrap", "lineSpacing", "bestFit", "minSize", "maxSize".
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;  // false: lines run on past the rect's width
    float lineSpacing = 1.0f;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;

    static void Reflect(Reflector& r);

    const std::string& GetText() const { return text; }
    // Labels that react to a new text (a best-fit label re-fits) override this; assigning `text`
    // directly skips them.
    virtual void SetText(std::string value) { text = std::move(value); }

    // Width of the widest line at fontSize without wrapping, reference pixels.
    float PreferredWidth() const;
    // Height of the text at fontSize, wrapped at the rect's width when `wrap` is set.
    float PreferredHeight() const;
    // The size the text is drawn at: fontSize, or the best-fit size.
    int AppliedFontSize() const;

    void Submit(CanvasDrawList& list, const GraphicPlacement& at) const override;

private:
    int BestFitSize() const;
    // Best-fit result for the inputs it was computed from; text measuring is not free.
    struct FitCache {
        std::string text;
        float width = -1, height = -1;
        int minSize = 0, maxSize = 0;
        bool bold = false, wrap = false;
        float lineSpacing = 0;
        int size = 0;
    };
    mutable FitCache fit_;
};

}  // namespace Engine
