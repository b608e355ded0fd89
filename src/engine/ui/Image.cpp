/*
 * Turns an image's sprite, colour and fill settings into textured quads for the canvas. Submit
 * takes the placement the canvas worked out, has BuildQuads cut the laid-out rect into local-space
 * quads for the current type, then moves each corner into draw space and adds the quad to the
 * list. The scratch vector submitted_ is overwritten by each visible Submit, so its contents mean
 * nothing between calls.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>

#include "engine/assets/FieldCodec.h"
#include "engine/ui/NamedEnum.h"

namespace Engine {

namespace {
// Indexed by the enum's integer value, so the order must match ImageType: "Sliced" at index 1
// reads as ImageType::Sliced.
constexpr std::array<std::string_view, 3> kTypeNames{"Simple", "Sliced", "Filled"};
constexpr std::array<std::string_view, 3> kFillMethodNames{"Horizontal", "Vertical", "Radial360"};

// The largest rect of the sprite's shape that fits inside `rect`, centred in it.
Rect FitAspect(const Rect& rect, glm::vec2 native) {
    // A sprite or rect without area keeps the rect as it is, which also keeps the divisions below
    // away from zero.
    if (native.x <= 0 || native.y <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return rect;
    // The smaller ratio is the one that fits both ways: a 100x50 sprite in a 200x200 rect has
    // ratios 2 and 4, so it becomes 200x100 with 50 free above and below.
    const float scale = std::min(rect.size.x / native.x, rect.size.y / native.y);
    const glm::vec2 size = native * scale;
    return Rect{rect.Center() - size * 0.5f, size};
}
}  // namespace

void ReadValue(const Json& j, ImageType& out, ReadContext& ctx) {
    ReadNamedEnum(j, out, kTypeNames, ctx);
}
void WriteValue(Json& j, ImageType v, WriteContext& ctx) {
    WriteNamedEnum(j, v, kTypeNames, ctx);
}
void ReadValue(const Json& j, FillMethod& out, ReadContext& ctx) {
    ReadNamedEnum(j, out, kFillMethodNames, ctx);
}
void WriteValue(Json& j, FillMethod v, WriteContext& ctx) {
    WriteNamedEnum(j, v, kFillMethodNames, ctx);
}

void Image::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("sprite", &Image::sprite);
    r.Field("imageType", &Image::type);
    r.Field("fillMethod", &Image::fillMethod);
    r.Field("fillOrigin", &Image::fillOrigin);
    r.Field("fillAmount", &Image::fillAmount);
    r.Field("fillClockwise", &Image::fillClockwise);
    r.Field("preserveAspect", &Image::preserveAspect);
    r.Field("shader", &Image::shader);
}

// Fill tweens arrive here too, so a tween that overshoots to 1.2 stores 1.
void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

// Replaces the value in place when the name is already there, so repeated calls do not grow the
// list.
void Image::SetShaderParam(std::string_view name, glm::vec4 value) {
    for (ShaderParam& p : shaderParams)
        if (p.name == name) {
            p.value = value;
            return;
        }
    shaderParams.push_back({std::string(name), value});
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!sprite || !rect) return;
    // With both anchors at one point the parent's size adds nothing, so sizeDelta alone gives the
    // size.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = sprite->NativeSize();
}

std::vector<LocalQuad> Image::BuildQuads() const {
    std::vector<LocalQuad> quads;
    BuildQuads(LocalRect(), quads);
    return quads;
}

void Image::BuildQuads(const Rect& laidOut, std::vector<LocalQuad>& quads) const {
    quads.clear();
    Rect rect = laidOut;
    const Rect uv = sprite ? sprite->UvRect() : Rect{{0, 0}, {1, 1}};
    switch (type) {
        case ImageType::Simple:
            if (preserveAspect && sprite) rect = FitAspect(rect, sprite->NativeSize());
            AddSimpleQuad(quads, rect, uv);
            break;
        case ImageType::Sliced:
            // Without a border there is nothing to slice, so the sprite is stretched as in Simple;
            // preserveAspect has no effect on this type.
            if (sprite && sprite->HasBorder())
                AddSlicedQuads(quads, rect, uv, sprite->border, sprite->NativeSize());
            else
                AddSimpleQuad(quads, rect, uv);
            break;
        case ImageType::Filled:
            if (preserveAspect && sprite) rect = FitAspect(rect, sprite->NativeSize());
            AddFilledQuads(quads, rect, uv, fillMethod, fillOrigin, fillAmount, fillClockwise);
            break;
    }
}

void Image::Submit(CanvasDrawList& list, const GraphicPlacement& at) const {
    const Color drawColor = DrawColor(at.alpha);
    if (drawColor.a <= 0) return;  // nothing to see; ray casts still hit it
    // Uses the rect from this frame's layout, so the quads agree with the transform in the same
    // placement.
    BuildQuads(at.rect, submitted_);
    for (const LocalQuad& local : submitted_) {
        CanvasQuad quad;
        for (int i = 0; i < 4; ++i) {
            quad.corners[i] = ToDraw(at.toDraw, local.corners[i]);
            quad.uvs[i] = local.uvs[i];
        }
        quad.color = drawColor;
        if (sprite) quad.texture = sprite->texture;
        quad.clip = at.clip;
        quad.shader = shader;
        quad.params = shaderParams;
        list.Add(std::move(quad));
    }
}

}  // namespace Engine
