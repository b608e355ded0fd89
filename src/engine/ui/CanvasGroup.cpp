/*
 * Registers the group's template fields and decides, by climbing from an object through its
 * parents, whether input may act on it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/SceneObject.h"

namespace Engine {

void CanvasGroup::Reflect(Reflector& r) {
    r.Field("alpha", &CanvasGroup::alpha);
    r.Field("interactable", &CanvasGroup::interactable);
    r.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    r.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!group->interactable) return false;
            // Only noted here, so another group on the same object can still refuse, whatever the
            // component order.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return true;
    }
    return true;
}

}  // namespace Engine
