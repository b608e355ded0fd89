#pragma once
// FlowLight: a band of light that sweeps across the Image on its object, drawn by the canvas shader
// "Custom/UI/FlowLight". When it starts, the image gets that shader and its parameters; after
// `startDelay` seconds the band's offset "_XOffset" moves from `startOffset` to `endOffset` over
// `duration` seconds (default ease), and a new sweep begins every `duration` + `interval` seconds.
// Offsets are fractions of the image's width (0 = left edge, 1 = right edge). The sweeps stop while
// the component or its object is inactive and begin again, after the delay, when it is back.
//
// Template fields: "lightColor" (white), "startDelay" (0), "startOffset" (0), "endOffset" (0),
// "duration" (1), "interval" (0), "power" (0.35), "skew" (0.5), "widthRate" (8),
// "lengthlitandlar" (0, distance from the broad band to the thin one).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace Engine {
class Image;
class Reflector;
class Routine;
}  // namespace Engine

namespace TorviGame {

class FlowLight : public Engine::Component {
public:
    static constexpr const char* kShaderName = "Custom/UI/FlowLight";

    Engine::Color lightColor = Engine::Color::White();
    float startDelay = 0.0f;  // seconds
    float startOffset = 0.0f;
    float endOffset = 0.0f;
    float duration = 1.0f;  // seconds per sweep
    float interval = 0.0f;  // seconds between sweeps
    float power = 0.35f;
    float skew = 0.5f;
    float widthRate = 8.0f;
    float lengthlitandlar = 0.0f;

    static void Reflect(Engine::Reflector& r);
    // Registers the light-sweep shader with the canvas renderer (done on first start; idempotent).
    static void RegisterShader();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyMaterial(Engine::Image& image) const;
    Engine::Routine Sweeps();
    Engine::Ref<Engine::Image> image;
    Engine::RoutineHandle sweeps;
    bool started = false;
};

}  // namespace TorviGame
