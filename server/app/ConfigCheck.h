#pragma once
// ConfigCheck: what `corvane-server --check-config` reports, and what start-up refuses: settings
// that cannot work (an unreadable file, a database folder the service cannot write, a value out of
// range) are problems; settings that work but should not go to production are warnings. Nothing is
// opened or created: a check can run beside a live service.
#include <string>
#include <vector>

#include "app/ServerConfig.h"

namespace Corvane {

struct ConfigReport {
    std::vector<std::string> problems, warnings;
    bool Ok() const { return problems.empty(); }
};

ConfigReport CheckServerConfig(const ServerConfig& config);

}  // namespace Corvane
