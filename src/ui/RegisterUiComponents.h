#pragma once
// The component types of the view framework and the object pool, for templates and scenes.
namespace Engine {
class TypeRegistry;
}

void RegisterUiComponents(Engine::TypeRegistry& types);
