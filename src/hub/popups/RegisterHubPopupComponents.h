#pragma once
// Registers the component types of the hub's popups, counters, banner and balloon.
namespace Engine {
class TypeRegistry;
}

void RegisterHubPopupComponents(Engine::TypeRegistry& types);
