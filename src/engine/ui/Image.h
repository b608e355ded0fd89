#pragma once
// Image: a sprite (or a plain colour when it has none) drawn over the object's rect, tinted by its
// colour. Types:
//   Simple  the whole sprite stretched over the rect (preserveAspect fits it inside, centred)
//   Sliced  nine slices along the sprite's border, so panels keep their corners at any size
//   Filled  only fillAmount (0..1) of the rect shows, cut horizontally, vertically or radially from
//           fillOrigin (see engine/ui/SpriteQuads.h); progress bars and radial timers use it
// A custom canvas shader (engine/render/CanvasShader.h) may draw it, with uniforms set by name.
// Colour tweens drive the colour and fill tweens the fill amount.
//
// Template fields: those of Graphic, "sprite" (a sprite resource), "imageType" (the member `type`;
// "type" itself names the component in a template: "Simple", "Sliced", "Filled"), "fillMethod"
// ("Horizontal", "Vertical", "Radial360"), "fillOrigin" (number), "fillAmount", "fillClockwise",
// "preserveAspect", "shader".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/CanvasDrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteQuads.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic, public FillTweenable {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;  // 0..1; values outside are clamped when drawn
    bool fillClockwise = true;
    bool preserveAspect = false;
    std::string shader;                     // "" the default canvas shader
    std::vector<ShaderParam> shaderParams;  // uniforms for `shader`; not a template field

    static void Reflect(Reflector& r);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1
    // Sets (or adds) the shader uniform `name`.
    void SetShaderParam(std::string_view name, glm::vec4 value);
    // Sizes the rect to the sprite's native size (anchors collapse onto anchorMin). No sprite: nothing.
    void SetNativeSize();

    // The quads of this image in its local space (pivot at the origin), before the canvas places them.
    std::vector<LocalQuad> BuildQuads() const;
    // The same over `rect` (its LocalRect()) into `out`, which is cleared first.
    void BuildQuads(const Rect& rect, std::vector<LocalQuad>& out) const;

    void Submit(CanvasDrawList& list, const GraphicPlacement& at) const override;
    float TweenFillAmount() const override { return fillAmount; }
    void SetTweenFillAmount(float amount) override { SetFillAmount(amount); }

private:
    mutable std::vector<LocalQuad> submitted_;  // storage Submit reuses every frame
};

}  // namespace Engine
