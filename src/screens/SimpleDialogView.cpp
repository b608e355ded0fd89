/*
 * Fills a message dialog from its context and connects its two buttons, OK running the context's
 * callback and Cancel popping the top view.
 */
#include "screens/SimpleDialogView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "screens/SimpleDialogViewContext.h"
#include "screens/ViewButtons.h"
#include "ui/ContextManager.h"
#include "ui/UIManager.h"

bool SimpleDialogView::Exists() {
    Engine::SceneObject* view =
        TorviGame::UIManager::Instance()->FindSingleUI(TorviGame::UIType(SimpleDialogViewContext::kPath));
    return view != nullptr;
}

void SimpleDialogView::InitOnce(TorviGame::BaseContext* context) {
    auto* dialog = dynamic_cast<SimpleDialogViewContext*>(context);
    // The OK handler holds shared ownership, so the context and its callback stay alive as long as
    // the handler does.
    std::shared_ptr<TorviGame::BaseContext> keep = context ? context->shared_from_this() : nullptr;
    if (dialog)
        if (Engine::Transform* t = GetTransform()->Find("bg/message"))
            if (auto* text = t->GetSceneObject()->GetComponent<Engine::Text>())
                text->SetText(dialog->message);
    ViewButtons::Wire(GetTransform(), "bg/Btn_ok", "SimpleDialogView", [keep] {
        // OK pops nothing itself; closing the dialog is up to the callback, and without one the
        // press has no effect.
        if (auto* d = dynamic_cast<SimpleDialogViewContext*>(keep.get()); d && d->okCallback) d->okCallback();
    });
    ViewButtons::Wire(GetTransform(), "bg/Btn_cancel", "SimpleDialogView",
                      [] { TorviGame::ContextManager::Instance()->Pop(); });
}

void SimpleDialogView::OnExit(TorviGame::BaseContext* context) {
    BaseView::OnExit(context);
    DestroySelf();
}
