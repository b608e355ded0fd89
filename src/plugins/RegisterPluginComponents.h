#pragma once
// The plug-ins' component types that templates may name (ButtonAds), and their services of the boot.
namespace Engine {
class TypeRegistry;
}

void RegisterPluginComponents(Engine::TypeRegistry& types);
