/*
 * Replaces a set of files in stages: every content goes to a temporary, a flush puts the data on
 * disk, and then renames move the temporaries over their targets. Add only queues in memory; the
 * disk is untouched until Commit. A failure before the first rename leaves all targets as they
 * were.
 */
#include "engine/io/FileBatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "engine/io/Files.h"

namespace Engine {
namespace {

std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " \"" + path + "\": " + std::strerror(errno);
}

Result<> WriteUnflushed(const std::string& path, const std::string& content) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(ErrnoText("cannot create", path));
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The error text is built before close, which may overwrite errno.
            Result<> failed = Fail(ErrnoText("cannot write", path));
            ::close(fd);
            return failed;
        }
        done += size_t(n);
    }
    // Some file systems report a delayed write error only at close, so its result counts as well.
    if (::close(fd) != 0) return Fail(ErrnoText("cannot write", path));
    return Ok();
}

// Flushes the folder itself, or (whole = true) everything written on its file system.
Result<> FlushFolder(const std::string& folder, bool whole) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(ErrnoText("cannot open folder", folder));
    int flushed = whole ? ::syncfs(fd) : ::fsync(fd);
    Result<> result = flushed == 0 ? Ok() : Fail(ErrnoText("cannot flush", folder));
    ::close(fd);
    return result;
}

}  // namespace

void FileBatch::Add(std::string path, std::string content) {
    files.emplace_back(std::move(path), std::move(content));
}

Result<> FileBatch::Commit() {
    // Taking the list first empties the batch whether or not the rest succeeds, so a retry must
    // Add the files again.
    auto pending = std::move(files);
    files.clear();
    if (pending.empty()) return Ok();
    const std::string suffix = ".tmp" + std::to_string(::getpid()) + "_batch";
    std::vector<std::string> temporaries;
    auto removeTemporaries = [&temporaries] {
        for (const std::string& temporary : temporaries) ::unlink(temporary.c_str());
    };
    std::set<std::string> folders;
    for (const auto& [path, content] : pending) {
        // Recorded before the write, so that a file that fails halfway is removed too.
        temporaries.push_back(path + suffix);
        folders.insert(Files::DirectoryOf(path));
        if (Result<> written = WriteUnflushed(temporaries.back(), content); !written) {
            removeTemporaries();
            return written;
        }
    }
    // One flush per file system, not per file; the renames below then only publish flushed data.
    for (const std::string& folder : folders) {
        if (Result<> flushed = FlushFolder(folder, true); !flushed) {
            removeTemporaries();
            return flushed;
        }
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        if (::rename(temporaries[i].c_str(), pending[i].first.c_str()) != 0) {
            Result<> failed = Fail(ErrnoText("cannot replace", pending[i].first));
            // Temporaries before i have already become targets, so their names are dropped: a
            // failure at i = 2 of 5 drops entries 0 and 1 and unlinks the other three.
            temporaries.erase(temporaries.begin(), temporaries.begin() + ptrdiff_t(i));
            removeTemporaries();
            return failed;
        }
    }
    // Every target is replaced by now; an error here means the new names may not survive a power
    // cut.
    for (const std::string& folder : folders) TRY(FlushFolder(folder, false));
    return Ok();
}

}  // namespace Engine
