/*
 * Tracks enabled directional lights in a shared list and turns the first usable one into the light
 * values for drawing. Lights enter and leave through OnEnable and OnDisable, so the longest-listed
 * active light wins. The ambient colour is held separately and applies with or without a light.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

std::vector<Ref<DirectionalLight>>& Listed() {
    static std::vector<Ref<DirectionalLight>> lights;
    return lights;
}

Color& AmbientColor() {
    static Color ambient = LightSetup{}.ambient;
    return ambient;
}

}  // namespace

void DirectionalLight::Reflect(Reflector& r) {
    r.Field("color", &DirectionalLight::color);
    r.Field("intensity", &DirectionalLight::intensity);
}

void DirectionalLight::OnEnable() {
    auto& listed = Listed();
    // Guards against listing a light twice if it is enabled again without a disable.
    if (std::find(listed.begin(), listed.end(), this) == listed.end()) listed.emplace_back(this);
}

void DirectionalLight::OnDisable() {
    // Also sweeps out references whose light is gone.
    std::erase_if(Listed(), [this](const Ref<DirectionalLight>& l) { return !l || l.Get() == this; });
}

LightSetup Lighting::Current() {
    LightSetup setup;
    // The default direction need not be unit length, but shading by dot product needs it to be.
    setup.direction = glm::normalize(setup.direction);
    setup.ambient = AmbientColor();
    for (auto& light : Listed()) {
        if (!light || !light->IsActiveAndEnabled()) continue;
        setup.direction = glm::normalize(light->GetTransform()->Forward());
        setup.color = light->color;
        setup.intensity = light->intensity;
        break;
    }
    return setup;
}

Color Lighting::Ambient() {
    return AmbientColor();
}

void Lighting::SetAmbient(Color ambient) {
    AmbientColor() = ambient;
}

}  // namespace Engine
