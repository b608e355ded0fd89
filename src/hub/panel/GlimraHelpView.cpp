/*
 * Closes the help popup by popping the context stack after the click tone.
 */
#include "hub/panel/GlimraHelpView.h"

#include "ui/ContextManager.h"

void GlimraHelpView::InitOnce(TorviGame::BaseContext*) {
    Wire("frame/play", [] {
        Tone("button_click");
        TorviGame::ContextManager::Instance()->Pop();
    });
}
