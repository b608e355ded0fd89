#pragma once
// Registers the component types of the home screen, the shop, the settings and the dialogs.
namespace Engine {
class TypeRegistry;
}

void RegisterHomeComponents(Engine::TypeRegistry& types);
