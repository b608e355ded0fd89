#pragma once
// The component types of the arcade's screens, for templates and scenes.
namespace Engine {
class TypeRegistry;
}

void RegisterScreenComponents(Engine::TypeRegistry& types);
