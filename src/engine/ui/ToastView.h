#pragma once
// ToastView: draws the toast on screen (engine/ui/Toast.h) over everything else: a dark panel with
// rounded corners near the bottom of the screen, centred, holding the white text, wrapped to at most
// 80% of the screen width. It fades out over its last fraction of a second. The UI system registers
// Submit as the topmost canvas source (engine/ui/UiSystem.h).
#include "engine/core/RectTransform.h"

namespace Engine {

class CanvasDrawList;

class ToastView {
public:
    static constexpr float kFontSize = 40.0f;      // reference pixels
    static constexpr float kBottomMargin = 0.12f;  // of the screen height, below the panel
    static constexpr float kMaxWidth = 0.8f;       // of the screen width, for the text
    static constexpr float kFadeSeconds = 0.2f;

    // Adds the current toast, if any, in the list's space (canvasSize and scaleFactor set by the
    // canvases before it).
    static void Submit(CanvasDrawList& list);
    // Where the panel of the current toast goes, in the list's space; empty when none is up.
    static Rect PanelRect(const CanvasDrawList& list);
};

}  // namespace Engine
