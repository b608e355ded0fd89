#pragma once
// SnapshotCheck: whether a storage snapshot from the service reads whole (the outer array of seven
// parts and every record of every part) before any of it is applied. Applying a snapshot replaces
// table after table, so a part that fails half-way through must be found first, or the player would
// be left with a mixture of the service's copy and the local one.
#include <string_view>

#include "engine/io/Result.h"

namespace SnapshotCheck {
[[nodiscard]] Engine::Result<> ReadsWhole(std::string_view snapshot);
}
