#pragma once
// TorviGameFramework: the framework host. One component on the persistent object "TorviFramework",
// created on first use and kept for the whole run; the boot plan set below belongs to the world. Init boots
// the framework in two phases: phase 1 at once (table store, settings asset), then, one frame later when the
// time service is up, phase 2 (the services, in the order given by SetBootServices) and the finish callback.
// A failure in phase 1 is logged and ends the boot there: phase 2 and the callback never run. The host also
// watches the back key for the whole game (SetBackKeyHandler).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace TorviGame {

// A loading step of phase 1; false (after logging why) stops the boot.
struct BootStep {
    std::string name;
    std::function<bool()> run;
};

// One service started in phase 2; `start` runs with the host (services attach themselves to it).
struct BootService {
    std::string name;
    std::function<void(class TorviGameFramework&)> start;
};

class TorviGameFramework : public Engine::Component {
public:
    static TorviGameFramework* Instance();

    // Starts the boot; `finishCallback` runs once, at the end of phase 2. Counts the boot.
    void Init(std::function<void()> finishCallback);

    int32_t BootUpTimes() const { return bootUpTimes; }
    // True when the rate-us popup may be offered: still allowed and from the tenth boot on.
    bool AllowRateUsPopup() const;
    void SetAllowRateUsPopup(bool allow);
    bool BootFinished() const { return bootFinished; }

    // The phase-2 services in start order. The program sets the full list before the first boot;
    // each game folder contributes the services it owns.
    static void SetBootServices(std::vector<BootService> services);
    // The table store's loader, run first in phase 1.
    static void SetTableLoader(BootStep loader);
    // What the back key does; the program sets it once the dialogs exist.
    static void SetBackKeyHandler(std::function<void()> handler);

    void Update() override;
    void OnDestroy() override;

    int32_t bootUpTimes = 0;

private:
    Engine::Routine Boot(std::function<void()> finishCallback);
    bool bootFinished = false;
};

}  // namespace TorviGame
