/*
 * Gets an unreadable record file out of the way, so that LoadProgress can write a new one under
 * its name.
 */
#include <filesystem>

#include "data/ProgressRecordImpl.h"

namespace RecordFiles {

Engine::Result<std::string> MoveAside(const std::string& file) {
    const std::string base = file + ".damaged-" + std::to_string(Engine::Clock::NowSeconds());
    std::string aside = base;
    // Renaming onto an existing file would replace it, so a copy kept in the same second is
    // stepped over.
    for (int n = 2; Engine::Files::Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) return Engine::Fail("cannot move it to " + aside + ": " + error.message());
    return aside;
}

}  // namespace RecordFiles
