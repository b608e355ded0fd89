/*
 * Makes a click on the neighbouring Button load a scene, through a listener added in Awake.
 */
#include "engine/ui/SceneButton.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace Engine {

void SceneButton::Reflect(Reflector& r) {
    r.Field("scene", &SceneButton::scene);
}

void SceneButton::Awake() {
    Button* button = GetComponent<Button>();
    if (!button)
        return Log::Error("SceneButton on \"" + GetSceneObject()->Name() + "\" has no Button beside it");
    // The listener holds a Ref because the button may outlive this component; the name is read at
    // click time.
    Ref<SceneButton> self(this);
    button->onClick.AddListener([self] {
        if (SceneButton* live = self.Get()) Scenes::Load(live->scene);
    });
}

}  // namespace Engine
