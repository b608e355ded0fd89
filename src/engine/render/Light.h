#pragma once
// Light: the scene's one directional light and the ambient colour. Lit materials take
// ambient + colour x intensity x max(0, n . -direction). The light shines along its object's
// Forward(); with no active light a soft default from above and behind the viewer is used, so lit
// objects never turn black by accident.
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/RenderQueue.h"

namespace Engine {

class Reflector;

class DirectionalLight : public Component {
public:
    Color color = Color::White();
    float intensity = 1.0f;

    static void Reflect(Reflector& r);
    void OnEnable() override;
    void OnDisable() override;
};

class Lighting {
public:
    // The light of the first active DirectionalLight (or the default), with the ambient colour.
    static LightSetup Current();
    static Color Ambient();
    static void SetAmbient(Color ambient);
};

}  // namespace Engine
