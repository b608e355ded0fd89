/*
 * Builds one configured hub piece at run time from a template. Reflect ties the authored keys to
 * the fields, and Place then resolves the parent, loads the template, instantiates it and applies
 * the fields to the instance. A missing parent or template logs a warning and gives nullptr, so
 * callers must check the result.
 */
#include "hub/scene/HubPiece.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"

void HubPiece::Reflect(Engine::Reflector& r) {
    r.Field("template", &HubPiece::templatePath);
    r.Field("parent", &HubPiece::parent);
    r.Field("name", &HubPiece::name);
    r.Field("anchorMin", &HubPiece::anchorMin);
    r.Field("anchorMax", &HubPiece::anchorMax);
    r.Field("pos", &HubPiece::pos);
    r.Field("size", &HubPiece::size);
    r.Field("active", &HubPiece::active);
}

Engine::SceneObject* HubPiece::Place(Engine::Transform& hubRoot) const {
    Engine::Transform* under = parent.empty() ? &hubRoot : hubRoot.Find(parent);
    if (!under) {
        Engine::Log::Warning("[GlimraSceneManager] the piece \"" + name + "\" has no parent \"" + parent +
                             "\"; left out");
        return nullptr;
    }
    auto source = Engine::Resources::Load<Engine::Template>(templatePath);
    if (!source) {
        Engine::Log::Warning("[GlimraSceneManager] the piece \"" + templatePath +
                             "\" is not in the bundle; the hub opens without \"" +
                             (parent.empty() ? name : parent + "/" + name) + "\"");
        return nullptr;
    }
    Engine::SceneObject* made = Engine::Instantiate(*source, under);
    if (!made) return nullptr;
    made->SetName(name);
    // The authored anchors, size and position replace whatever the template carries; an instance
    // without a rect transform skips them but still gets its name and active state.
    if (auto* rect = made->GetRectTransform()) {
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->sizeDelta = size;
        rect->SetAnchoredPosition(pos);
    }
    made->SetActive(active);
    return made;
}
