/*
 * Compares generated bytes with the file on disk and writes only when they differ, counting both
 * outcomes and keeping the errors.
 */
#include "AssetWriter.h"

#include "engine/io/Files.h"

namespace TorviAssets {

bool AssetWriter::Put(const std::string& relativePath, const std::string& bytes) {
    const std::string path = Engine::Files::Join(outDir_, relativePath);
    std::string existing;
    // Checked before taking the lock, so workers can compare unchanged files in parallel.
    if (Engine::Files::Exists(path) && Engine::Files::ReadText(path, existing) && existing == bytes) {
        ++unchanged_;
        return true;
    }
    // Writes are serialised: the atomic write's temporary names are not meant for concurrent callers.
    std::lock_guard lock(mutex_);
    Engine::Result<> result = Engine::Files::CreateDirectories(Engine::Files::DirectoryOf(path));
    // Skipped when the folder could not be created, so the first error is the one kept.
    if (result) result = Engine::Files::WriteAtomically(path, bytes);
    if (!result) {
        errors_.push_back(result.error);
        return false;
    }
    ++written_;
    return true;
}

std::vector<std::string> AssetWriter::Errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
}

}  // namespace TorviAssets
