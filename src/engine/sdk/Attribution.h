#pragma once
// Attribution: the desktop stand-in for the install-attribution service, a component on the object
// that owns the game's handler. The attribution string is "sdk.attribution.string"; the handler the
// game registers is called "sdk.attribution.delaySeconds" of unscaled time after it registers, and
// again whenever the string is changed while it is still registered. Events the game sends are
// recorded for tests and the driver.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

struct AttributionEvent {
    int type = 0;
    std::string name;
    std::map<std::string, std::string> values;
};

class Attribution : public Component {
public:
    void Awake() override;
    void Update() override;

    void SetHandler(std::function<void()> handler);
    void RemoveHandler() { handler_ = nullptr; }
    bool HasHandler() const { return bool(handler_); }
    const std::string& AttributionString() const { return attribution_; }
    void SendEvent(int type, std::string name, std::map<std::string, std::string> values);

    // --- steering and reading (tests, driver) ---
    // Sets the string; a registered handler hears of it on the next frame.
    void SetAttributionString(std::string attribution);
    const std::vector<AttributionEvent>& Events() const { return events_; }
    float delaySeconds = 1.0f;

private:
    std::function<void()> handler_;
    std::string attribution_;
    float secondsLeft_ = 0;
    bool pending_ = false;
    std::vector<AttributionEvent> events_;
};

}  // namespace Engine
