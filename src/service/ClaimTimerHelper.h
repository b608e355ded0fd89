#pragma once
// ClaimTimerHelper: the named claim timers, one per claim-timer record of the tables (the first
// record of a name wins; a repeated name is logged and skipped). A component of the framework host,
// created on first use; Init builds the timers once the tables and the game clock are up.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "service/ClaimTimerObject.h"

namespace TorviGame {

class ClaimTimerHelper : public Engine::Component {
public:
    // The host's claim timers; added to the host on first use.
    static ClaimTimerHelper* Instance();

    // Replaces every timer with one per claim-timer record of GameData, in table order.
    void Init();
    // The timer called `type`, or nullptr when there is none.
    ClaimTimerObject* GetClaimTimer(std::string_view type) const;
    // Every timer in table order.
    const std::vector<std::unique_ptr<ClaimTimerObject>>& Timers() const { return timers; }

private:
    std::vector<std::unique_ptr<ClaimTimerObject>> timers;
    std::unordered_map<std::string, ClaimTimerObject*> timerDic;
};

}  // namespace TorviGame
