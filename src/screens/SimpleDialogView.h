#pragma once
// SimpleDialogView: the two-button dialog. "bg/Btn_ok" runs the context's okCallback (the dialog
// stays open unless the callback closes it); "bg/Btn_cancel" pops the dialog. The message of the
// context goes into "bg/message". The back key asks Exists() to know whether a dialog is open.
#include "ui/BaseView.h"

namespace Engine {
class Reflector;
}

class SimpleDialogView : public TorviGame::BaseView {
public:
    static void Reflect(Engine::Reflector& r) { BaseView::Reflect(r); }
    // Whether a dialog's view object currently exists.
    static bool Exists();

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;
};
