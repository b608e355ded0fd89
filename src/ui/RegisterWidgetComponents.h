#pragma once
// The screen widgets (scalers, best-fit label, light sweep, frame-rate overlay) and the localized
// label TorviText, for templates and scenes.
namespace Engine {
class TypeRegistry;
}

void RegisterWidgetComponents(Engine::TypeRegistry& types);
