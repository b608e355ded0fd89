#pragma once
// The component types of the hub scene and its cards, for templates and scenes to name.
namespace Engine {
class TypeRegistry;
}

void RegisterHubSceneComponents(Engine::TypeRegistry& types);
