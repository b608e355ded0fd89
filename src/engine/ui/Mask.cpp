/*
 * Registers showMaskGraphic so that templates can set it by name.
 */
#include "engine/ui/Mask.h"

#include "engine/assets/FieldCodec.h"

namespace Engine {

void Mask::Reflect(Reflector& r) {
    r.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace Engine
