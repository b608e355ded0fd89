/*
 * Lights an image through a custom canvas shader and animates one of its parameters. Start sets
 * the shader and all parameters once, then launches the Sweeps routine, which starts one tween per
 * sweep; the tween writes `_XOffset`. Colour, power, skew and widths are therefore fixed at Start,
 * while offsets and timings are read again for each sweep. OnDisable and OnEnable stop and
 * relaunch the routine, not the material setup.
 */
#include "ui/FlowLight.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/render/CanvasShader.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace TorviGame {
namespace {

// A broad soft band and a thin sharp one, slanted by _SkewRadio, added over the image where it is
// opaque. Widths are fractions of the image's width; _XOffset places the broad band.
constexpr const char* kFlowLightShader = R"GLSL(
uniform vec4 _FlowlightColor;
uniform vec4 _Lengthlitandlar;
uniform vec4 _MoveSpeed;
uniform vec4 _Power;
uniform vec4 _LargeWidth;
uniform vec4 _LittleWidth;
uniform vec4 _SkewRadio;
uniform vec4 _MoveTime;
uniform vec4 _WidthRate;
uniform vec4 _XOffset;

float Band(float x, float centre, float halfWidth) {
    float t = clamp(abs(x - centre) / max(halfWidth, 0.0001), 0.0, 1.0);
    return (1.0 - t) * (1.0 - t);
}

void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    float x = vLocal.x + _SkewRadio.x * (vLocal.y - 0.5);
    float centre = _XOffset.x * _MoveSpeed.x * _MoveTime.x;
    float broad = Band(x, centre, 5.0 * _LargeWidth.x * _WidthRate.x);
    float thin = Band(x, centre + _Lengthlitandlar.x, 5.0 * _LittleWidth.x * _WidthRate.x);
    float light = (0.7 * broad + thin) * _Power.x * _FlowlightColor.a;
    fragColor = vec4(min(base.rgb + _FlowlightColor.rgb * light, vec3(1.0)), base.a);
}
)GLSL";

// The shader multiplies the offset by speed and time, so 1 for both keeps it a plain fraction of
// the width. Half-widths are 5 * width * widthRate: at the default rate of 8 that is 0.2 for the
// broad band and 0.04 for the thin one.
constexpr float kMoveSpeed = 1.0f;
constexpr float kLargeWidth = 0.005f;
constexpr float kLittleWidth = 0.001f;
constexpr float kMoveTime = 1.0f;

// Every shader uniform is a vec4; the single-valued ones are read from x alone.
glm::vec4 Scalar(float value) {
    return {value, 0.0f, 0.0f, 0.0f};
}

}  // namespace

void FlowLight::Reflect(Engine::Reflector& r) {
    r.Field("lightColor", &FlowLight::lightColor);
    r.Field("startDelay", &FlowLight::startDelay);
    r.Field("startOffset", &FlowLight::startOffset);
    r.Field("endOffset", &FlowLight::endOffset);
    r.Field("duration", &FlowLight::duration);
    r.Field("interval", &FlowLight::interval);
    r.Field("power", &FlowLight::power);
    r.Field("skew", &FlowLight::skew);
    r.Field("widthRate", &FlowLight::widthRate);
    r.Field("lengthlitandlar", &FlowLight::lengthlitandlar);
}

void FlowLight::RegisterShader() {
    if (!Engine::CanvasShader::IsRegistered(kShaderName))
        Engine::CanvasShader::Register(kShaderName, kFlowLightShader);
}

void FlowLight::ApplyMaterial(Engine::Image& target) const {
    target.shader = kShaderName;
    const Engine::Color& c = lightColor;
    target.SetShaderParam("_FlowlightColor", {c.r, c.g, c.b, c.a});
    target.SetShaderParam("_Lengthlitandlar", Scalar(lengthlitandlar));
    target.SetShaderParam("_MoveSpeed", Scalar(kMoveSpeed));
    target.SetShaderParam("_Power", Scalar(power));
    target.SetShaderParam("_LargeWidth", Scalar(kLargeWidth));
    target.SetShaderParam("_LittleWidth", Scalar(kLittleWidth));
    target.SetShaderParam("_SkewRadio", Scalar(skew));
    target.SetShaderParam("_MoveTime", Scalar(kMoveTime));
    target.SetShaderParam("_WidthRate", Scalar(widthRate));
    // The band rests here through the start delay. With skew 0.5, a half-width of 0.2 and both
    // bands together, an offset of -0.45 or less keeps it off the image.
    target.SetShaderParam("_XOffset", Scalar(startOffset));
}

void FlowLight::Start() {
    image = GetComponent<Engine::Image>();
    if (!image) {
        Engine::Log::Warning("FlowLight on \"" + Name() + "\" needs an Image on the same object");
        return;
    }
    RegisterShader();
    ApplyMaterial(*image);
    started = true;
    sweeps = StartRoutine(Sweeps());
}

void FlowLight::OnEnable() {
    // `started` keeps an enable that comes before Start from launching sweeps on an image without
    // its material; the handle test prevents a second routine.
    if (started && !sweeps) sweeps = StartRoutine(Sweeps());
}

void FlowLight::OnDisable() {
    // Stopping the routine only prevents further sweeps; the one under way is a separate tween,
    // hence the second call.
    StopRoutine(sweeps);
    Engine::Tweens::Kill(this);
}

Engine::Routine FlowLight::Sweeps() {
    co_await Engine::Wait(startDelay);
    while (true) {
        Engine::Tweens::Float(startOffset, endOffset, duration, [target = image](float offset) {
            if (Engine::Image* img = target.Get()) img->SetShaderParam("_XOffset", Scalar(offset));
        })->SetLink(this);
        // The tween runs during this wait. With startDelay 2, duration 1 and interval 0.5, sweeps
        // begin at 2, 3.5 and 5 seconds.
        co_await Engine::Wait(duration + interval);
    }
}

}  // namespace TorviGame
