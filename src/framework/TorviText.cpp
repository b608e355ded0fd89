/*
 * Takes the key from the template through Reflect; Awake then looks up its text once and writes it
 * to the label, or warns when there is none.
 */
#include "framework/TorviText.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/LTLocalization.h"

namespace TorviGame {

void TorviText::Reflect(Engine::Reflector& r) {
    r.Field("textKey", &TorviText::textKey);
}

void TorviText::Awake() {
    auto* label = GetComponent<Engine::Text>();
    if (!label) {
        Engine::Log::Warning("TorviText on \"" + Name() + "\" needs a Text label on the same object");
        return;
    }
    label->SetText(LTLocalization::GetText(textKey));
}

}  // namespace TorviGame
