#pragma once
// FileBatch: many files replaced atomically at once, with one flush for the lot instead of one per
// file (a first start writes about a hundred record files). Each file is written to a temporary
// beside it; the file system is flushed once; each temporary is renamed over its target; each folder
// is flushed. A crash at any moment leaves every target either as it was or complete.
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Result.h"

namespace Engine {

class FileBatch {
public:
    void Add(std::string path, std::string content);
    bool Empty() const { return files.empty(); }
    size_t Size() const { return files.size(); }

    // Writes every file and empties the batch. On failure the temporaries are removed; targets
    // replaced before the failure keep their new, complete content.
    Result<> Commit();

private:
    std::vector<std::pair<std::string, std::string>> files;  // path, content
};

}  // namespace Engine
