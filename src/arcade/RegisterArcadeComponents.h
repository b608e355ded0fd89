#pragma once
// The component types of the arcade (level, ball, camera rig, platforms, effects, game sound), for
// templates and scenes.
namespace Engine {
class TypeRegistry;
}

void RegisterArcadeComponents(Engine::TypeRegistry& types);
