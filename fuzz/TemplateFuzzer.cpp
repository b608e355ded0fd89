// A template file: parsed, then built as a copy in the running game (components of every
// registered type, nested templates, "@path" references), run for a frame and destroyed again.
#include "FuzzSupport.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    Fuzz::Game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::Runtime& game = Fuzz::Game();
    if (auto source = Engine::Template::Parse(Fuzz::Text(data, size), "FuzzInput"))
        if (Engine::Ref<Engine::SceneObject> copy{Engine::Instantiate(*source)}) {
            game.Step();  // the copy's first frame; it may load another scene, which takes the copy
            if (copy) Engine::SceneObject::Destroy(copy.Get());
            game.Step();  // destroyed at the end of this one
        }
    Fuzz::EndRun();
    return 0;
}
