#pragma once
// The UI component types templates and scenes may name: Canvas, CanvasGroup, Image, Text, Mask,
// Button, InputField, ScrollRect, ScratchSurface.
namespace Engine {

class TypeRegistry;

void RegisterEngineUiComponents(TypeRegistry& types);

}  // namespace Engine
