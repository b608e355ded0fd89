/*
 * Hands the game an attribution string through one handler on a countdown: registering starts it,
 * changing the string cuts it to zero, and Update fires it.
 */
#include "engine/sdk/Attribution.h"

#include <algorithm>

#include "engine/core/Settings.h"
#include "engine/core/Time.h"

namespace Engine {

void Attribution::Awake() {
    attribution_ = Settings::GetString("sdk.attribution.string", "");
    delaySeconds = std::max(0.0f, Settings::GetFloat("sdk.attribution.delaySeconds", delaySeconds));
}

void Attribution::SetHandler(std::function<void()> handler) {
    handler_ = std::move(handler);
    // A null handler also disarms the countdown, so Update has nothing to do.
    pending_ = bool(handler_);
    secondsLeft_ = delaySeconds;
}

void Attribution::SetAttributionString(std::string attribution) {
    attribution_ = std::move(attribution);
    if (!handler_) return;
    pending_ = true;
    secondsLeft_ = 0;
}

void Attribution::Update() {
    if (!pending_) return;
    secondsLeft_ -= Time::UnscaledDeltaTime();
    if (secondsLeft_ > 0) return;
    // Cleared before the call, so a handler that sets the string again arms another call for the
    // next frame.
    pending_ = false;
    if (auto handler = handler_) handler();  // a copy: the handler may remove itself
}

void Attribution::SendEvent(int type, std::string name, std::map<std::string, std::string> values) {
    events_.push_back({type, std::move(name), std::move(values)});
}

}  // namespace Engine
