#pragma once
// BestFitBitmapFontText: a Text label that resizes its font to fit its rect each time its text is
// set through SetText, also through a plain Text pointer (as TorviText and views do): the text runs
// on in one line per '\n' (no wrapping) and the font size becomes the old size times the smaller of
// (rect width / text width) and (rect height / text height), truncated and kept within the label's
// minSize and maxSize. When the label starts it fits its authored text the same way. Assigning the
// `text` field directly does not fit.
// Template fields: those of Text.
#include <string>

#include "engine/ui/Text.h"

namespace TorviGame {

class BestFitBitmapFontText : public Engine::Text {
public:
    static void Reflect(Engine::Reflector& r) { Engine::Text::Reflect(r); }

    void SetText(std::string value) override;
    void Start() override;

private:
    void FitFontSize();
};

}  // namespace TorviGame
