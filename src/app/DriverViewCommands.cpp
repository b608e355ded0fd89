// The driver's view commands: the stack of view contexts as the player sees it.
#include "app/Driver.h"
#include "engine/core/Transform.h"
#include "ui/ContextManager.h"
#include "ui/UIManager.h"

using Json = Driver::Json;

void AddViewCommands(Driver& driver) {
    driver.Add("views", [](const Json&, Json& reply) -> Engine::Result<> {
        Json& views = reply["views"] = Json::array();
        const auto& stack = TorviGame::ContextManager::Instance()->Contexts();
        // Walks the stack from its end backwards, so the context added last is the first entry in
        // the reply.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            const TorviGame::UIType& type = (*it)->ViewType();
            Json entry = {{"view", type.Name()}, {"path", type.Path()}};
            Engine::SceneObject* view = TorviGame::UIManager::Instance()->FindSingleUI(type);
            // A context may be on the stack while no object is found for its type; the entry is
            // still listed, with "object" null and "shown" false.
            entry["object"] = view ? Json(Driver::PathOf(*view)) : Json(nullptr);
            entry["shown"] = view && view->ActiveInHierarchy();
            views.push_back(std::move(entry));
        }
        return Engine::Ok();
    });
}
