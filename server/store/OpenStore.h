#pragma once
// OpenStore: the store named by a --db address: "sqlite:PATH" (one machine) or "postgresql://..."
// (many stateless nodes on one database). The schema is migrated on opening.
#include <memory>
#include <string>

#include "store/Store.h"

namespace Corvane {

Engine::Result<std::unique_ptr<Store>> OpenStore(const std::string& address, size_t connections);

}  // namespace Corvane
