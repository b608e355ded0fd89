#pragma once
// Migrations: the numbered schema steps built into the binary. Migrate brings a database up to the
// latest step in one transaction, under an advisory lock on PostgreSQL so that of many nodes
// starting together one migrates and the others wait; a database whose schema is newer than the
// binary is refused rather than written with assumptions it breaks.
#include <cstdint>

#include "store/SqlConnection.h"

namespace Corvane {

int64_t LatestSchemaVersion();
Engine::Result<> Migrate(SqlConnection& connection);

}  // namespace Corvane
