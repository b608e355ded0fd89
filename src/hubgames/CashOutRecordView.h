#pragma once
// CashOutRecordView: the page of past cash-out requests (static content in its template); "title/back"
// closes it, with the template's "tone" (none when empty). Both the hub's (GlimraRedeemRecordView)
// and the arcade's (CashRecordView) templates use it.
#include <string>

#include "ui/BaseView.h"

namespace Engine {
class Reflector;
}

class CashOutRecordView : public TorviGame::BaseView {
public:
    static void Reflect(Engine::Reflector& r);

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnExit(TorviGame::BaseContext* context) override;
    void OnPause(TorviGame::BaseContext* context) override;
    void OnResume(TorviGame::BaseContext* context) override;

    std::string tone;
};
