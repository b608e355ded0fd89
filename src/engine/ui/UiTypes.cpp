/*
 * Registers each UI component class under a fixed string; the strings are independent of the C++
 * class names, so a class can be renamed freely, but changing a string breaks the templates and
 * scenes that use it.
 */
#include "engine/ui/UiTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScratchSurface.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Engine {

void RegisterEngineUiComponents(TypeRegistry& types) {
    types.Add<Canvas>("Canvas");
    types.Add<CanvasGroup>("CanvasGroup");
    types.Add<Image>("Image");
    types.Add<Text>("Text");
    types.Add<Mask>("Mask");
    types.Add<Button>("Button");
    types.Add<InputField>("InputField");
    types.Add<ScrollRect>("ScrollRect");
    types.Add<ScratchSurface>("ScratchSurface");
}

}  // namespace Engine
