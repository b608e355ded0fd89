#pragma once
// BaseView: the component on the root object of every view template. ContextManager calls the
// lifecycle operations; the view on top of the stack is the only one entered and not paused.
//
// The base does this:
//   OnEnter   on the first enter only: InitOnce(context) (views fill in labels and hook up buttons
//             there), then remember the child "mask" and, with touchMaskToClose, make a tap on it
//             close the top view. Later enters do nothing here.
//   OnExit    runs the context's closeCallback, then, in the level scene "Ingame", switches the
//             level's screen manager back on.
//   OnPause, OnResume, InitOnce: nothing.
// Convention of the game's views: OnEnter calls the base first; OnExit calls the base and then
// DestroySelf(), so the next push makes a fresh copy; OnPause hides the view's object and OnResume
// shows it again. A view that does not hide itself on pause stays visible under the new top view.
//
// The context passed in is valid for the call; keep context->shared_from_this() to hold it longer.
#include "engine/assets/FieldCodec.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace TorviGame {

class BaseContext;

class BaseView : public Engine::Component {
public:
    bool touchMaskToClose = false;          // set in the template: a tap on the mask pops the top view
    bool alreadyInit = false;               // true after the first enter
    Engine::Ref<Engine::SceneObject> mask;  // the child "mask" (a full-screen dimmer), if any

    static void Reflect(Engine::Reflector& r) { r.Field("touchMaskToClose", &BaseView::touchMaskToClose); }

    virtual void OnEnter(BaseContext* context);
    virtual void OnExit(BaseContext* context);
    virtual void OnPause(BaseContext* context);
    virtual void OnResume(BaseContext* context);
    virtual void InitOnce(BaseContext* context);

    Engine::SceneObject* Mask() const { return mask.Get(); }
    // Destroys the view's object (at the end of the frame).
    void DestroySelf();

    // The level scene's screen manager registers its object here; a view exiting while "Ingame" is
    // the active scene switches it back on. Pass nullptr to forget it.
    static void SetIngameScreenManager(Engine::SceneObject* screenManager);
};

}  // namespace TorviGame
