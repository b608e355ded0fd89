/*
 * Closes the page of past requests through the context stack and hides it between OnPause and
 * OnResume.
 */
#include "hubgames/CashOutRecordView.h"

#include "engine/assets/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "hub/ViewParts.h"
#include "ui/ContextManager.h"

void CashOutRecordView::Reflect(Engine::Reflector& r) {
    BaseView::Reflect(r);
    r.Field("tone", &CashOutRecordView::tone);
}

void CashOutRecordView::InitOnce(TorviGame::BaseContext*) {
    ViewParts::OnClick(GetTransform(), "title/back", [this] {
        if (!tone.empty()) ViewParts::Tone(tone);
        TorviGame::ContextManager::Instance()->Pop();
    });
}

void CashOutRecordView::OnExit(TorviGame::BaseContext* context) {
    BaseView::OnExit(context);
    // The instance is not kept: once its context leaves, the page is destroyed, so nothing may
    // hold a plain pointer to it past this call.
    DestroySelf();
}

void CashOutRecordView::OnPause(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(false);
}
void CashOutRecordView::OnResume(TorviGame::BaseContext*) {
    GetSceneObject()->SetActive(true);
}
