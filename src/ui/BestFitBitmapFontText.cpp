#include "ui/BestFitBitmapFontText.h"

#include <algorithm>
#include <limits>

#include "engine/core/RectTransform.h"

namespace TorviGame {

void BestFitBitmapFontText::SetText(std::string value) {
    text = std::move(value);
    wrap = false;
    FitFontSize();
}

void BestFitBitmapFontText::Start() {
    SetText(text);
}

void BestFitBitmapFontText::FitFontSize() {
    const float infinite = std::numeric_limits<float>::infinity();
    Engine::RectTransform* rect = GetRectTransform();
    if (!rect) return;
    glm::vec2 size = rect->Size();
    float preferredWidth = PreferredWidth(), preferredHeight = PreferredHeight();
    if (preferredWidth <= 0 && preferredHeight <= 0) return;  // nothing to measure (empty text)
    // An axis the text does not take up sets no limit.
    float ratioX = preferredWidth > 0 ? size.x / preferredWidth : infinite;
    float ratioY = preferredHeight > 0 ? size.y / preferredHeight : infinite;
    float wanted = float(fontSize) * std::min(ratioX, ratioY);
    // Clamped before truncating, so an unlimited ratio never becomes an out-of-range integer.
    fontSize = int(std::clamp(wanted, float(minSize), float(std::max(minSize, maxSize))));
}

}  // namespace TorviGame
