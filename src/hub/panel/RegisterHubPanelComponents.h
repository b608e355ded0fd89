#pragma once
// Registers the component types of the hub's side panel and its information views.
namespace Engine {
class TypeRegistry;
}

void RegisterHubPanelComponents(Engine::TypeRegistry& types);
