/*
 * Keeps the stack of open views and turns each push or pop into calls on the views concerned. Both
 * operations change `_contextStack` between their two view calls: OnEnter finds its own context on
 * top, while OnExit finds it already removed. No view is stored here; ViewOf looks it up again
 * from the context's type at each step.
 */
#include "ui/ContextManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"

namespace TorviGame {

ContextManager* ContextManager::Instance() {
    return &Engine::World::Running().Need<ContextManager>();
}

void ContextManager::KeepCopiesApart(BaseContext& context) const {
    // Equal random suffixes would put two copies of a multiple-push view on one view object, the
    // second taking over the first; a few more draws make that practically impossible.
    UIType& type = context.viewType_;
    if (!type.MultiplePush()) return;
    auto taken = [&] {
        return std::any_of(_contextStack.begin(), _contextStack.end(),
                           [&](const auto& held) { return held->ViewType() == type; });
    };
    for (int attempt = 0; attempt < 64 && taken(); ++attempt) type.RedrawSuffix();
}

void ContextManager::Push(std::shared_ptr<BaseContext> nextContext) {
    if (!nextContext) {
        Engine::Log::Error("[ContextManager] Push needs a context; nothing was pushed");
        return;
    }
    // Must come before push_back: once on the stack, the context would match its own type and
    // every draw would count as taken.
    KeepCopiesApart(*nextContext);
    if (auto top = PeekOrNull()) {
        BaseView* below = ViewOf(*top, "pause the view below");
        // Leaving here, before push_back, keeps the stack as it was.
        if (!below) return;
        below->OnPause(top.get());
    }
    _contextStack.push_back(nextContext);
    if (BaseView* view = ViewOf(*nextContext, "enter the new view")) view->OnEnter(nextContext.get());
}

void ContextManager::Pop() {
    if (_contextStack.empty()) return;
    // Held here so the context outlives OnExit even though it has left the stack.
    std::shared_ptr<BaseContext> closing = _contextStack.back();
    _contextStack.pop_back();
    BaseView* view = ViewOf(*closing, "exit the top view");
    if (!view) return;
    view->OnExit(closing.get());
    // The top is read only after OnExit, because the close action may push. If it pushes C onto
    // [A], A is paused again and C is the view resumed here.
    if (auto top = PeekOrNull())
        if (BaseView* below = ViewOf(*top, "resume the view below")) below->OnResume(top.get());
}

std::shared_ptr<BaseContext> ContextManager::PeekOrNull() const {
    return _contextStack.empty() ? nullptr : _contextStack.back();
}

BaseView* ContextManager::ViewOf(const BaseContext& context, const char* step) {
    Engine::SceneObject* object = UIManager::Instance()->GetSingleUI(context.ViewType());
    BaseView* view = object ? object->GetComponent<BaseView>() : nullptr;
    // `step` completes the logged sentence "cannot ...", and `object` tells a missing view object
    // from one without a BaseView.
    if (!view)
        Engine::Log::Error(std::string("[ContextManager] cannot ") + step + " (" +
                           context.ViewType().ToString() +
                           "): " + (object ? "its object has no BaseView component" : "no view object"));
    return view;
}

}  // namespace TorviGame
