#pragma once
// ContextManager: the stack of view contexts, and the order in which views hear about it. Pushing
// pauses the view on top and enters the new one; popping exits the top view and resumes the one
// below. The stack changes at once; animations of the views run over later frames.
//
//   Push(B) on [A]:  A.OnPause(A)  then  B.OnEnter(B)           -> [A, B]
//   Pop()   on [A, B]:  B.OnExit(B)  then  A.OnResume(A)        -> [A]
//
// Views come from UIManager::GetSingleUI, so contexts of one UIType share one view object. A view
// that cannot be created is logged and ends the push or pop at that step (a push whose new view is
// missing leaves its context on the stack). The stack is a system of the world; UIManager::Init
// clears it at each scene start. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "ui/BaseContext.h"

namespace TorviGame {

class BaseView;

class ContextManager : public Engine::WorldSystem {
public:
    // The running world's stack, created on first use.
    static ContextManager* Instance();

    void Push(std::shared_ptr<BaseContext> nextContext);
    // Closes the top view; an empty stack is left alone.
    void Pop();
    std::shared_ptr<BaseContext> PeekOrNull() const;
    // Empties the stack without telling any view.
    void Clear() { _contextStack.clear(); }
    bool HaveActiveWindow() const { return !_contextStack.empty(); }
    // Number of contexts on the stack (the automation driver shows it).
    size_t Count() const { return _contextStack.size(); }
    // The stack, bottom first.
    const std::vector<std::shared_ptr<BaseContext>>& Contexts() const { return _contextStack; }

private:
    // Gives a multiple-push context a suffix no context on the stack has.
    void KeepCopiesApart(BaseContext& context) const;
    // The view of `context`, or nullptr with an error naming the step that needed it.
    static BaseView* ViewOf(const BaseContext& context, const char* step);

    std::vector<std::shared_ptr<BaseContext>> _contextStack;  // the back is the top
};

}  // namespace TorviGame
