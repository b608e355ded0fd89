/*
 * Draws a picture that the pointer rubs away or brings back. BuildCover copies the sprite into
 * cover_, a texture of its own, and keeps the original alpha of each texel in fullAlpha_; the two
 * share size and row order and must be rebuilt together. Pointer events pass through ScreenToLocal
 * to Stroke, which stamps the brush into the cover's alpha and then checks for completion. Submit
 * draws the cover as one quad and records the placement that later pointer events are mapped with.
 */
#include "engine/ui/ScratchSurface.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/ui/CanvasFrame.h"
#include "engine/ui/NamedEnum.h"

namespace Engine {

namespace {
constexpr std::array<std::string_view, 2> kModeNames{"Erase", "Restore"};
constexpr int kPlainCoverSize = 128;  // texels per side of a cover without a sprite
constexpr int kProgressSamples = 64;  // per side at most
}  // namespace

void ReadValue(const Json& j, ScratchMode& out, ReadContext& ctx) {
    ReadNamedEnum(j, out, kModeNames, ctx);
}
void WriteValue(Json& j, ScratchMode v, WriteContext& ctx) {
    WriteNamedEnum(j, v, kModeNames, ctx);
}

void ScratchSurface::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("sprite", &ScratchSurface::sprite);
    r.Field("mode", &ScratchSurface::mode);
    r.Field("brushRadius", &ScratchSurface::brushRadius);
    r.Field("completeThreshold", &ScratchSurface::completeThreshold);
}

void ScratchSurface::Awake() {
    BuildCover();
}

void ScratchSurface::SetSprite(std::shared_ptr<Sprite> s) {
    sprite = std::move(s);
    BuildCover();
}

// Starts a fresh cover, so earlier scratches are lost. A missing texture or a sprite rect under
// one texel gives a plain opaque white square instead.
void ScratchSurface::BuildCover() {
    std::vector<uint8_t> rgba;
    int width = kPlainCoverSize, height = kPlainCoverSize;
    if (sprite && sprite->texture && sprite->rect.size.x >= 1 && sprite->rect.size.y >= 1) {
        const Texture& source = *sprite->texture;
        width = static_cast<int>(sprite->rect.size.x);
        height = static_cast<int>(sprite->rect.size.y);
        // For example, a sprite 64 high at min.y 32 in a texture 256 high starts at row 256 - 32 -
        // 64 = 160.
        const int left = static_cast<int>(sprite->rect.min.x);
        // Sprite rects count from the bottom; texture rows from the top.
        const int top = source.Height() - static_cast<int>(sprite->rect.min.y) - height;
        rgba.resize(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Color c = source.GetPixel(left + x, top + y);
                uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                p[0] = Color::ToByte(c.r), p[1] = Color::ToByte(c.g), p[2] = Color::ToByte(c.b),
                p[3] = Color::ToByte(c.a);
            }
    } else {
        rgba.assign(static_cast<size_t>(width) * height * 4, 255);
    }
    // Must be filled before the pixels are moved into the texture below.
    fullAlpha_.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < fullAlpha_.size(); ++i) fullAlpha_[i] = rgba[i * 4 + 3];
    cover_ = Texture::FromPixels(width, height, std::move(rgba), "scratch cover of " + Name());
}

// Zeroes only the alpha and leaves the colours, so RestoreAll can bring the picture back. It does
// not run the completion check.
void ScratchSurface::RevealAll() {
    if (!cover_) return;
    std::vector<uint8_t>& pixels = cover_->MutablePixels();
    for (size_t i = 0; i < fullAlpha_.size(); ++i) pixels[i * 4 + 3] = 0;
    cover_->MarkChanged();
}

void ScratchSurface::RestoreAll() {
    if (!cover_) return;
    std::vector<uint8_t>& pixels = cover_->MutablePixels();
    // The saved alpha, not 255, keeps soft edges and holes of the picture as they were.
    for (size_t i = 0; i < fullAlpha_.size(); ++i) pixels[i * 4 + 3] = fullAlpha_[i];
    cover_->MarkChanged();
}

float ScratchSurface::Progress() const {
    if (!cover_) return 0.0f;
    const int width = cover_->Width(), height = cover_->Height();
    const int stepX = std::max(1, width / kProgressSamples), stepY = std::max(1, height / kProgressSamples);
    const std::vector<uint8_t>& pixels = cover_->Pixels();
    int coverable = 0, scratched = 0;
    // Starting half a step in centres the samples: a side of 256 has step 4 and reads texels 2, 6,
    // up to 254.
    for (int y = stepY / 2; y < height; y += stepY)
        for (int x = stepX / 2; x < width; x += stepX) {
            const size_t i = static_cast<size_t>(y) * width + x;
            if (fullAlpha_[i] == 0) continue;  // transparent in the picture: nothing to scratch
            ++coverable;
            // Scratched means below half the original alpha. Doubling avoids integer rounding:
            // with an original of 255, 127 counts and 128 does not.
            if (pixels[i * 4 + 3] * 2 < fullAlpha_[i]) ++scratched;
        }
    // A wholly transparent picture has nothing to count and reports 0 instead of dividing by zero.
    return coverable ? static_cast<float>(scratched) / coverable : 0.0f;
}

void ScratchSurface::Stroke(glm::vec2 from, glm::vec2 to) {
    // Stamp uses cover_ unchecked, so it has to exist before the loop.
    if (!cover_) BuildCover();
    // Stamps closer than half the brush leave no gaps along the stroke.
    const float length = glm::distance(from, to);
    // With brushRadius 20 and a length of 35 the spacing limit is 10, giving 4 steps and 5 stamps
    // 8.75 apart. The inner max keeps a tiny brush from dividing by zero, the outer one a
    // zero-length stroke, which stamps its point twice.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(1.0f, brushRadius * 0.5f))));
    for (int i = 0; i <= steps; ++i) Stamp(from + (to - from) * (static_cast<float>(i) / steps));
    // Marked once after the whole stroke, not for each stamp.
    cover_->MarkChanged();
    CheckCompleted();
}

void ScratchSurface::Stamp(glm::vec2 local) {
    const Rect rect = LocalRect();
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    const int width = cover_->Width(), height = cover_->Height();
    // Texel space: x right, y down from the top row.
    const glm::vec2 texelsPerUnit{width / rect.size.x, height / rect.size.y};
    // Local y runs up and rows run down, hence the subtraction from the top edge. In a 100x100
    // rect with min (-50, -50) and a 200x200 cover, local (0, 50) becomes texel (100, 0).
    const glm::vec2 centre{(local.x - rect.min.x) * texelsPerUnit.x,
                           (rect.Max().y - local.y) * texelsPerUnit.y};
    // One radius per axis: on a stretched cover the brush is an ellipse in texels and so stays
    // round in local space.
    const glm::vec2 radius = brushRadius * texelsPerUnit;
    if (radius.x <= 0 || radius.y <= 0) return;
    // The brush's bounding box, cut to the texture. A stamp wholly outside leaves a start beyond
    // its end, and the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - radius.x)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(centre.x + radius.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - radius.y)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(centre.y + radius.y)));
    std::vector<uint8_t>& pixels = cover_->MutablePixels();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Measured from the texel's centre and scaled so that the brush edge lies at distance
            // 1.
            const glm::vec2 d = (glm::vec2(x + 0.5f, y + 0.5f) - centre) / radius;
            if (glm::dot(d, d) > 1.0f) continue;
            const size_t i = static_cast<size_t>(y) * width + x;
            pixels[i * 4 + 3] = mode == ScratchMode::Erase ? 0 : fullAlpha_[i];
        }
}

// Testing completed_ first saves the sampling in Progress once done. It is set before the
// listeners run, so a listener that strokes again cannot fire the event twice.
void ScratchSurface::CheckCompleted() {
    if (completed_ || mode != ScratchMode::Erase) return;
    if (Progress() < completeThreshold) return;
    completed_ = true;
    onCompleted.Invoke();
}

bool ScratchSurface::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
    std::optional<glm::vec2> point;
    // A placement recorded in frame 41 serves frames 41 and 42, because input is handled against
    // what the previous frame drew. Dividing by the scale turns window pixels into the draw list's
    // reference pixels.
    if (drawnInFrame_ >= 0 && drawnInFrame_ + 1 >= Time::FrameCount()) {
        point = FromDraw(drawnToDraw_, screen / drawnScale_);
    } else {  // not drawn lately (a surface driven before its first frame): lay the canvases out
        const CanvasFrame frame = CanvasFrame::Build();
        const std::optional<glm::mat4> toDraw = frame.ToDrawOf(*GetSceneObject());
        if (!toDraw) return false;
        point = FromDraw(*toDraw, screen / frame.ScaleFactor());
    }
    // The output is written only on success; callers must not read it after false.
    if (point) local = *point;
    return point.has_value();
}

void ScratchSurface::OnPointerDown(const PointerEventData& event) {
    glm::vec2 local;
    if (!ScreenToLocal(event.position, local)) return;
    scratching_ = true;
    lastLocal_ = local;
    // A stroke of no length, so a tap without a drag still scratches.
    Stroke(local, local);
}

void ScratchSurface::OnDrag(const PointerEventData& event) {
    glm::vec2 local;
    // A point that cannot be mapped leaves lastLocal_ alone, so the next good one is joined to the
    // last good one.
    if (!scratching_ || !ScreenToLocal(event.position, local)) return;
    Stroke(lastLocal_, local);
    lastLocal_ = local;
}

void ScratchSurface::OnPointerUp(const PointerEventData&) {
    scratching_ = false;
}

void ScratchSurface::Submit(CanvasDrawList& list, const GraphicPlacement& at) const {
    // Recorded before the early return below, so a fully faded surface can still map the pointer.
    drawnToDraw_ = at.toDraw;
    drawnScale_ = list.scaleFactor;
    drawnInFrame_ = Time::FrameCount();
    const Color drawColor = DrawColor(at.alpha);
    if (!cover_ || drawColor.a <= 0) return;
    const Rect& rect = at.rect;
    CanvasQuad quad = CanvasQuad::FromRect(rect);
    for (glm::vec2& corner : quad.corners) corner = ToDraw(at.toDraw, corner);
    quad.color = drawColor;
    quad.texture = cover_;
    quad.clip = at.clip;
    list.Add(std::move(quad));
}

}  // namespace Engine
