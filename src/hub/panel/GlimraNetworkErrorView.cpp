/*
 * Keeps the context of a failed request while the popup is open, and hands control to its retry
 * action after closing. Both buttons take the same path.
 */
#include "hub/panel/GlimraNetworkErrorView.h"

#include "hub/HubContexts.h"
#include "ui/ContextManager.h"

void GlimraNetworkErrorView::InitOnce(TorviGame::BaseContext*) {
    Wire("frame/retry", [this] { CloseAndRetry(); });
    Wire("frame/quit", [this] { CloseAndRetry(); });
}

void GlimraNetworkErrorView::OnEnter(TorviGame::BaseContext* context) {
    HubPopupView::OnEnter(context);
    // Takes shared ownership through shared_from_this, so the context must already be owned by a
    // shared_ptr.
    if (auto* network = dynamic_cast<GlimraNetworkErrorViewContext*>(context))
        context_ = std::static_pointer_cast<GlimraNetworkErrorViewContext>(network->shared_from_this());
}

// The context is held here: the retry runs after the popup has left the stack.
void GlimraNetworkErrorView::CloseAndRetry() {
    // Moving the pointer out empties the member, so a second press returns before the tone, the
    // pop and the retry.
    std::shared_ptr<GlimraNetworkErrorViewContext> closing = std::move(context_);
    if (!closing) return;
    Tone("button_click");
    TorviGame::ContextManager::Instance()->Pop();
    if (closing->retryCallback) closing->retryCallback();
}
