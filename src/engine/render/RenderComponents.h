#pragma once
// The render components templates and scenes may name: Camera, MeshRenderer, SpriteRenderer,
// ParticleSystem, TrailRenderer, DirectionalLight (registered under those names).
namespace Engine {

class TypeRegistry;
void RegisterRenderComponents(TypeRegistry& types);

}  // namespace Engine
