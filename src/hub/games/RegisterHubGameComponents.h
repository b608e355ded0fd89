#pragma once
// The component types of the hub's wheel and reels, for templates and scenes.
namespace Engine {
class TypeRegistry;
}

void RegisterHubGameComponents(Engine::TypeRegistry& types);
