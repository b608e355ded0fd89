/*
 * Draws the toast in three steps: it measures the wrapped text, sizes a panel around it, and adds
 * the panel's quads to the list first and the text after them. Submit takes its panel from
 * PanelRect, so a caller asking for the rectangle gets the one that is drawn. The toast is read
 * afresh from Toast on each call; what stays between calls is the panel sprite, built on first
 * use. That sprite holds only the rounded shape in its alpha, while tints supply the colour and
 * the fade.
 */
#include "engine/ui/ToastView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/CanvasDrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/SpriteQuads.h"
#include "engine/ui/Toast.h"

namespace Engine {

namespace {

constexpr glm::vec2 kPadding{40.0f, 26.0f};  // reference pixels between the panel's edge and the text
constexpr Color kPanelColor{0.2f, 0.2f, 0.2f, 0.92f};
constexpr int kPanelTexture = 64;  // pixels; corners of kCornerRadius, nine-sliced
constexpr float kCornerRadius = 24.0f;

// A white rounded rectangle with soft edges, made once.
const std::shared_ptr<Sprite>& PanelSprite() {
    static const std::shared_ptr<Sprite> sprite = [] {
        const int n = kPanelTexture;
        // Every byte starts at 255, so the loop writes alpha only and the colour stays white for
        // the tint to act on.
        std::vector<uint8_t> rgba(static_cast<size_t>(n * n * 4), 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Distance outside the rounded rect, measured from the nearest corner circle.
                const float cx = std::clamp(x + 0.5f, kCornerRadius, n - kCornerRadius);
                const float cy = std::clamp(y + 0.5f, kCornerRadius, n - kCornerRadius);
                // The radius is one pixel short so that the soft edge falls inside the texture.
                // Pixel (0, 30) has its centre 23.5 from cx = 24, so d = 0.5, coverage 0.5 and
                // alpha 128; its neighbour at x = 1 gets d = -0.5 and full alpha.
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - (kCornerRadius - 1.0f);
                const float coverage = std::clamp(1.0f - d, 0.0f, 1.0f);
                rgba[static_cast<size_t>((y * n + x) * 4 + 3)] =
                    static_cast<uint8_t>(std::lround(coverage * 255));
            }
        auto texture = Texture::FromPixels(n, n, std::move(rgba), "ui/toast_panel");
        // The border equals the corner radius on all sides, so slicing keeps the 24-pixel corners
        // intact and stretches the 16 pixels between them.
        return Sprite::Create("toast_panel", texture, Rect{{0, 0}, {float(n), float(n)}}, glm::vec2(0.5f),
                              100.0f, glm::vec4(kCornerRadius));
    }();
    return sprite;
}

glm::vec2 TextSize(const ToastMessage& toast, float maxWidth) {
    const glm::ivec2 block = TextRenderer::Instance().MeasureBlock(
        toast.text, {static_cast<int>(ToastView::kFontSize), false}, maxWidth);
    return {static_cast<float>(block.x), static_cast<float>(block.y)};
}

// 1 while the toast is up, falling to 0 over its last kFadeSeconds.
float FadeAlpha() {
    // With 0.1 s left this gives 0.5; with 3.5 s left the ratio 17.5 is clamped to 1.
    return std::clamp(Toast::RemainingSeconds() / ToastView::kFadeSeconds, 0.0f, 1.0f);
}

}  // namespace

Rect ToastView::PanelRect(const CanvasDrawList& list) {
    const ToastMessage* toast = Toast::Current();
    if (!toast) return {};
    const glm::vec2 canvas = list.canvasSize;
    // The limit holds for the text alone: on a canvas 1000 wide the text may take 800 and the
    // panel 880.
    const glm::vec2 text = TextSize(*toast, canvas.x * kMaxWidth);
    const glm::vec2 size = text + 2.0f * kPadding;
    return Rect{{(canvas.x - size.x) * 0.5f, canvas.y * kBottomMargin}, size};
}

void ToastView::Submit(CanvasDrawList& list) {
    const ToastMessage* toast = Toast::Current();
    if (!toast) return;
    const float alpha = FadeAlpha();
    const Rect panel = PanelRect(list);
    const std::shared_ptr<Sprite>& sprite = PanelSprite();

    std::vector<LocalQuad> quads;
    // Without a sprite the panel is still drawn, as a single square-cornered quad with no texture
    // set.
    if (sprite)
        AddSlicedQuads(quads, panel, sprite->UvRect(), sprite->border, sprite->NativeSize());
    else
        AddSimpleQuad(quads, panel, Rect{{0, 0}, {1, 1}});
    for (const LocalQuad& local : quads) {
        CanvasQuad quad;
        for (int i = 0; i < 4; ++i) {
            quad.corners[i] = local.corners[i];
            quad.uvs[i] = local.uvs[i];
        }
        // The fade multiplies the panel's own alpha, so halfway through it is 0.46, not 0.5.
        quad.color = kPanelColor.WithAlpha(kPanelColor.a * alpha);
        if (sprite) quad.texture = sprite->texture;
        list.Add(std::move(quad));
    }

    CanvasText text;
    text.text = toast->text;
    text.fontSize = kFontSize;
    text.color = Color::White().WithAlpha(alpha);
    // A little wider than measured: text drawn at the window's pixel size may come out a pixel wider.
    constexpr glm::vec2 kSlack{8.0f, 0.0f};
    // Half the slack goes to each side, which keeps the text centred: a measured width of 300
    // gives a rectangle 308 wide starting 4 before the padding.
    text.rect = Rect{panel.min + kPadding - kSlack * 0.5f, panel.size - 2.0f * kPadding + kSlack};
    text.alignH = TextAlignH::Center;
    text.alignV = TextAlignV::Middle;
    list.Add(std::move(text));
}

}  // namespace Engine
