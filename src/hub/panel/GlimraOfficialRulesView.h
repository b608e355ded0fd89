#pragma once
// GlimraOfficialRulesView: the rules text of one hub game, by localisation key ("1003" home spin ..
// "1007" raffles). The localized text is shown as it stands: texts are content, never format strings.
// The notice below it names the store: its own template text with "{0}" replaced by "Google".
// "frame/close" closes without a tone.
//
// Template children: "frame/rules", "frame/notice", "frame/close".
#include <string>
#include <string_view>

#include "hub/popups/HubPopupView.h"

class GlimraOfficialRulesView : public HubPopupView {
public:
    static constexpr const char* kStoreName = "Google";

    GlimraOfficialRulesView() : HubPopupView("ui_in") {}
    static void Reflect(Engine::Reflector& r) { HubPopupView::Reflect(r); }

    void InitOnce(TorviGame::BaseContext* context) override;
    void OnEnter(TorviGame::BaseContext* context) override;

    // `text` with every "{0}" replaced by `argument`; nothing else in it is read.
    static std::string ReplaceArgument(std::string text, std::string_view argument);

private:
    std::string noticeFormat_;
};
