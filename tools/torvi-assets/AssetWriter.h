#pragma once
// AssetWriter: puts generated files under the output folder. A file is rewritten (atomically) only
// when it is missing or its bytes differ, so a rebuild that changes nothing touches nothing and the
// game's content stays byte-for-byte stable. Safe to call from several workers at once.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace TorviAssets {

class AssetWriter {
public:
    explicit AssetWriter(std::string outDir) : outDir_(std::move(outDir)) {}

    // Writes `bytes` to `relativePath` (folders are created). False when the file could not be
    // written; the reason is kept for Errors().
    bool Put(const std::string& relativePath, const std::string& bytes);

    int Written() const { return written_; }
    int Unchanged() const { return unchanged_; }
    std::vector<std::string> Errors() const;
    const std::string& OutDir() const { return outDir_; }

private:
    std::string outDir_;
    std::atomic<int> written_{0};
    std::atomic<int> unchanged_{0};
    mutable std::mutex mutex_;  // guards errors_ and the file system writes
    std::vector<std::string> errors_;
};

}  // namespace TorviAssets
