/*
 * Wires both buttons once; rating leaves the popup on the stack, and only "frame/later" pops it.
 */
#include "hub/panel/GlimraRateView.h"

#include "framework/Utility.h"
#include "ui/ContextManager.h"

void GlimraRateView::InitOnce(TorviGame::BaseContext*) {
    Wire("frame/rate", [] {
        Tone("button_click");
        TorviGame::Utility::RateUs();
    });
    Wire("frame/later", [] {
        Tone("button_click");
        TorviGame::ContextManager::Instance()->Pop();
    });
}
