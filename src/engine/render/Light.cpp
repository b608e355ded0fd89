/*
 * Picks the single directional light for lit surfaces from the lights enlisted in the current
 * RenderRegistry. Lights join that list when enabled and leave it when disabled; the ambient
 * colour lives in the same registry.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {

void DirectionalLight::Reflect(Reflector& r) {
    r.Field("color", &DirectionalLight::color);
    r.Field("intensity", &DirectionalLight::intensity);
}

void DirectionalLight::OnEnable() {
    RenderRegistry::Enlist(RenderRegistry::Current().lights, this);
}

void DirectionalLight::OnDisable() {
    RenderRegistry::Delist(RenderRegistry::Current().lights, this);
}

LightSetup Lighting::Current() {
    LightSetup setup;
    setup.direction = glm::normalize(setup.direction);
    const RenderRegistry& registry = RenderRegistry::Current();
    setup.ambient = registry.ambient;
    // List order decides: the first usable light replaces direction, colour and intensity
    // together, and later ones are ignored, not summed. If none qualifies, the LightSetup defaults
    // stay, still with the registry's ambient.
    for (auto& light : registry.lights) {
        if (!light || !light->IsActiveAndEnabled()) continue;
        setup.direction = glm::normalize(light->GetTransform()->Forward());
        setup.color = light->color;
        setup.intensity = light->intensity;
        break;
    }
    return setup;
}

Color Lighting::Ambient() {
    return RenderRegistry::Current().ambient;
}

void Lighting::SetAmbient(Color ambient) {
    RenderRegistry::Current().ambient = ambient;
}

}  // namespace Engine
