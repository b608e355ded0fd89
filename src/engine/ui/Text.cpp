/*
 * Turns a label's settings into one text item on the canvas draw list. The drawn size is either
 * fontSize or the result of a search that measures the text at several sizes against the rect, and
 * that result is kept until one of its inputs changes. Preferred sizes go through the same
 * measuring helper but use fontSize even when best fit is on.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>

#include <glm/mat3x3.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/NamedEnum.h"

namespace Engine {

namespace {

// Listed in the order of TextAnchor's enumerators; keep the two in step when adding or moving one.
constexpr std::array<std::string_view, 9> kAnchorNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                       "LowerLeft",  "LowerCenter",  "LowerRight"};

// Relies on TextAnchor running row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives
// Right here and 5 / 3 = 1 gives Middle in AlignV.
TextAlignH AlignH(TextAnchor anchor) {
    static constexpr TextAlignH kColumns[3] = {TextAlignH::Left, TextAlignH::Center, TextAlignH::Right};
    return kColumns[static_cast<int>(anchor) % 3];
}

TextAlignV AlignV(TextAnchor anchor) {
    static constexpr TextAlignV kRows[3] = {TextAlignV::Top, TextAlignV::Middle, TextAlignV::Bottom};
    return kRows[static_cast<int>(anchor) / 3];
}

// The 2D part of a 4x4 affine matrix.
glm::mat3 Affine2D(const glm::mat4& m) {
    // Column 3 of the 4x4 holds the translation, so it becomes the third column here; z is
    // dropped.
    return glm::mat3(glm::vec3(m[0].x, m[0].y, 0.0f), glm::vec3(m[1].x, m[1].y, 0.0f),
                     glm::vec3(m[3].x, m[3].y, 1.0f));
}

// A maxWidth of 0 is how callers ask for no wrapping.
glm::vec2 Measure(const std::string& text, int size, bool bold, float maxWidth, float lineSpacing) {
    if (text.empty() || size <= 0) return {0, 0};
    const glm::ivec2 block = TextRenderer::Instance().MeasureBlock(text, {size, bold}, maxWidth, lineSpacing);
    return {static_cast<float>(block.x), static_cast<float>(block.y)};
}

}  // namespace

void ReadValue(const Json& j, TextAnchor& out, ReadContext& ctx) {
    ReadNamedEnum(j, out, kAnchorNames, ctx);
}
void WriteValue(Json& j, TextAnchor v, WriteContext& ctx) {
    WriteNamedEnum(j, v, kAnchorNames, ctx);
}

void Text::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("text", &Text::text);
    r.Field("fontSize", &Text::fontSize);
    r.Field("alignment", &Text::alignment);
    r.Field("bold", &Text::bold);
    r.Field("wrap", &Text::wrap);
    r.Field("lineSpacing", &Text::lineSpacing);
    r.Field("bestFit", &Text::bestFit);
    r.Field("minSize", &Text::minSize);
    r.Field("maxSize", &Text::maxSize);
}

float Text::PreferredWidth() const {
    return Measure(text, fontSize, bold, 0.0f, lineSpacing).x;
}

float Text::PreferredHeight() const {
    return Measure(text, fontSize, bold, wrap ? LocalRect().size.x : 0.0f, lineSpacing).y;
}

int Text::AppliedFontSize() const {
    return bestFit ? BestFitSize() : fontSize;
}

int Text::BestFitSize() const {
    const glm::vec2 box = LocalRect().size;
    // Keeps the range valid for odd settings: minSize 50 with maxSize 40 searches only 40, and
    // sizes below 1 are raised to 1.
    const int lo = std::max(1, std::min(minSize, maxSize));
    const int hi = std::max(lo, maxSize);
    FitCache& c = fit_;
    // A fresh cache never matches, since its minSize is 0 and lo is at least 1.
    if (c.text == text && c.width == box.x && c.height == box.y && c.minSize == lo && c.maxSize == hi &&
        c.bold == bold && c.wrap == wrap && c.lineSpacing == lineSpacing)
        return c.size;

    auto fits = [&](int size) {
        const glm::vec2 block = Measure(text, size, bold, wrap ? box.x : 0.0f, lineSpacing);
        return block.x <= box.x && block.y <= box.y;
    };
    // The largest fitting size; fitting shrinks as the size grows, so a binary search finds it.
    int best = lo;
    // With 10 to 40, 25 is tried first; if it fits, 33 is next, otherwise 17. When nothing fits,
    // best stays at lo.
    int a = lo, b = hi;
    while (a <= b) {
        const int mid = a + (b - a) / 2;
        if (fits(mid)) {
            best = mid;
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    c = FitCache{text, box.x, box.y, lo, hi, bold, wrap, lineSpacing, best};
    return best;
}

void Text::Submit(CanvasDrawList& list, const GraphicPlacement& at) const {
    const Color drawColor = DrawColor(at.alpha);
    // Leaving here also spares an invisible label the best-fit search.
    if (text.empty() || drawColor.a <= 0) return;
    CanvasText& item = list.AddText(text);
    item.fontSize = static_cast<float>(AppliedFontSize());
    item.color = drawColor;
    item.rect = at.rect;
    item.transform = Affine2D(at.toDraw);
    item.alignH = AlignH(alignment);
    item.alignV = AlignV(alignment);
    item.overflow = wrap ? TextOverflow::Wrap : TextOverflow::Overflow;
    item.bold = bold;
    item.lineSpacing = lineSpacing;
    item.clip = at.clip;
}

}  // namespace Engine
