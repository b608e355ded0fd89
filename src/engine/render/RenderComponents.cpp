/*
 * Registers six component types by name with a TypeRegistry; a template or scene refers to a
 * component by the string given here, so changing a string breaks data that uses it.
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {

void RegisterRenderComponents(TypeRegistry& types) {
    types.Add<Camera>("Camera");
    types.Add<MeshRenderer>("MeshRenderer");
    types.Add<SpriteRenderer>("SpriteRenderer");
    types.Add<ParticleSystem>("ParticleSystem");
    types.Add<TrailRenderer>("TrailRenderer");
    types.Add<DirectionalLight>("DirectionalLight");
}

}  // namespace Engine
