/*
 * Shows a localized rules text chosen by the context, and a store notice built from the popup's
 * own template text.
 */
#include "hub/panel/GlimraOfficialRulesView.h"

#include "engine/ui/Text.h"
#include "framework/LTLocalization.h"
#include "hub/HubContexts.h"
#include "ui/ContextManager.h"

std::string GlimraOfficialRulesView::ReplaceArgument(std::string text, std::string_view argument) {
    constexpr std::string_view kPlaceholder = "{0}";
    for (size_t at = text.find(kPlaceholder); at != std::string::npos;
         at = text.find(kPlaceholder, at + argument.size()))
        text.replace(at, kPlaceholder.size(), argument);
    return text;
}

void GlimraOfficialRulesView::InitOnce(TorviGame::BaseContext*) {
    // Saved before OnEnter overwrites the label, so each entry starts from the text with its
    // placeholder intact.
    if (Engine::Text* notice = TextAt("frame/notice")) noticeFormat_ = notice->GetText();
    Wire("frame/close", [] { TorviGame::ContextManager::Instance()->Pop(); });
}

void GlimraOfficialRulesView::OnEnter(TorviGame::BaseContext* context) {
    HubPopupView::OnEnter(context);
    if (auto* rules = dynamic_cast<GlimraOfficialRulesViewContext*>(context))
        SetText("frame/rules", TorviGame::LTLocalization::GetText(rules->textKey));
    SetText("frame/notice", ReplaceArgument(noticeFormat_, kStoreName));
}
