/*
 * File helpers over POSIX calls and std::filesystem that report failures as Result texts. A
 * replace goes through a temporary whose name carries the writer's process id; the stale-file
 * sweep reads that id back to tell a dead writer's leftovers from a file still being written. With
 * Sync::Later a replace skips both of its flushes, and SyncFolder does that work once for the
 * whole folder.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>

namespace Engine::Files {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kTemporaryMark = ".tmp";

// Reads errno, so it must run before any other call that could change it, such as close or unlink.
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " \"" + path + "\": " + std::strerror(errno);
}

std::string TemporaryNameFor(const std::string& path) {
    // One generator per thread: writers on several threads never share its state.
    thread_local std::mt19937_64 rng{std::random_device{}()};
    // For "x.json" in process 123 this gives a name like "x.json.tmp123_456". TemporaryOwner
    // parses this shape, so the two must change together.
    return path + std::string(kTemporaryMark) + std::to_string(getpid()) + "_" +
           std::to_string(rng() & 0xffffff);
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's process id when `name` is one of TemporaryNameFor's names ("x.json.tmp123_456").
std::optional<pid_t> TemporaryOwner(std::string_view name) {
    // Searching from the end finds the mark that was added last, even when the target's own name
    // contains ".tmp". A name that starts with the mark has no target part and is not one of ours.
    size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return std::nullopt;
    std::string_view rest = name.substr(mark + kTemporaryMark.size());
    size_t underscore = rest.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    std::string_view pid = rest.substr(0, underscore), serial = rest.substr(underscore + 1);
    if (!AllDigits(pid) || !AllDigits(serial)) return std::nullopt;
    pid_t owner = 0;
    auto [end, ec] = std::from_chars(pid.data(), pid.data() + pid.size(), owner);
    // A number too large for pid_t fails in from_chars. Zero is refused because kill would take it
    // as the caller's whole process group rather than one process.
    if (ec != std::errc() || end != pid.data() + pid.size() || owner <= 0) return std::nullopt;
    return owner;
}

bool IsRunning(pid_t pid) {
    // Signal 0 delivers nothing and only checks that the process exists; EPERM means it exists but
    // belongs to another user. A reused id also counts as running, which at worst keeps a leftover
    // longer.
    return pid == getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}

Result<> WriteAll(int fd, const std::string& content, const std::string& path) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Fail(ErrnoText("cannot write", path));
        // write may accept only part: if 4 of 10 bytes go out, the next round sends the 6 from
        // offset 4.
        done += size_t(n);
    }
    return Ok();
}

// Flushes a folder's entries (names created, renamed or removed in it) to disk.
Result<> FlushFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(ErrnoText("cannot open folder", folder));
    // Some file systems cannot flush a folder at all (EINVAL); their renames are as durable as they get.
    bool flushed = ::fsync(fd) == 0 || errno == EINVAL;
    Result<> result = flushed ? Ok() : Result<>(Fail(ErrnoText("cannot flush folder", folder)));
    ::close(fd);
    return result;
}
}  // namespace

Result<> WriteAtomically(const std::string& path, const std::string& content, Sync sync) {
    // Being in the target's folder keeps both names on one file system, which rename needs to
    // replace the target in one step.
    const std::string tmp = TemporaryNameFor(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(ErrnoText("cannot create", tmp));
    Result<> written = WriteAll(fd, content, tmp);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an empty file.
    if (written && sync == Sync::Now && ::fsync(fd) != 0) written = Fail(ErrnoText("cannot flush", tmp));
    ::close(fd);
    if (written && ::rename(tmp.c_str(), path.c_str()) != 0)
        written = Fail(ErrnoText("cannot replace", path));
    if (!written) {
        ::unlink(tmp.c_str());
        return written;
    }
    if (sync == Sync::Now) {
        // The rename has already happened, so this error tells the caller that the new content is
        // in place but perhaps not durable.
        if (Result<> folder = FlushFolder(DirectoryOf(path)); !folder)
            return Fail("replaced \"" + path + "\" but " + folder.error);
    }
    return Ok();
}

Result<> SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(ErrnoText("cannot open folder", folder));
    // One flush of the whole file system writes every file's data; then the folder's names.
    bool synced = ::syncfs(fd) == 0;
    Result<> result = synced ? Ok() : Result<>(Fail(ErrnoText("cannot flush the files of", folder)));
    ::close(fd);
    // Stops here if the data flush failed; the folder's names are flushed only after the contents.
    TRY(std::move(result));
    return FlushFolder(folder);
}

Result<int> RemoveStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) return Fail("cannot look for stale temporary files in \"" + folder + "\": " + ec.message());
    int removed = 0;
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) return Fail("cannot look for stale temporary files in \"" + folder + "\": " + ec.message());
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        auto owner = TemporaryOwner(it->path().filename().string());
        // Names of another shape and files of live writers, this process included, are left alone.
        if (!owner || IsRunning(*owner)) continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) ++removed;
    }
    return removed;
}

Result<std::string> ReadText(const std::string& path) {
    // One open, one fstat and (for a regular file) one read into the final string: a start reads
    // about a hundred small record files, where stream set-up cost more than the reading.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(ErrnoText("cannot open", path));
    struct stat info {};
    std::string text;
    // If fstat fails, the zeroed `info` does not count as a regular file and the text starts
    // empty, so the loop reads in chunks.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) text.resize(size_t(info.st_size));
    size_t filled = 0;
    for (;;) {
        // Files whose size is not known up front (or that grew) read on in chunks.
        if (filled == text.size()) {
            // A regular file read to its stated size ends here without another read: 10 bytes
            // stated and 10 read is complete. A stated size of 0 is not trusted, since some
            // virtual files report 0 yet have content; those read on until read returns 0.
            if (S_ISREG(info.st_mode) && filled == size_t(info.st_size) && filled > 0) break;
            text.resize(filled + 4096);
        }
        ssize_t n = ::read(fd, text.data() + filled, text.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Error failure{ErrnoText("cannot read", path)};
            ::close(fd);
            return failure;
        }
        if (n == 0) break;
        filled += size_t(n);
    }
    ::close(fd);
    // Cuts off the unused part of the last chunk, or the tail of a file that shrank while being
    // read.
    text.resize(filled);
    return text;
}

Result<> ReadText(const std::string& path, std::string& out) {
    out = TRY(ReadText(path));
    return Ok();
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

Result<> CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // An error is ignored when the folder exists afterwards, for instance because another process
    // created it meanwhile.
    if (ec && !IsDirectory(path)) return Fail("cannot create folder \"" + path + "\": " + ec.message());
    return Ok();
}

Result<> Remove(const std::string& path) {
    std::error_code ec;
    // A path that does not exist sets no error, so removing it twice succeeds.
    fs::remove(path, ec);
    if (ec) return Fail("cannot remove \"" + path + "\": " + ec.message());
    return Ok();
}

Result<> CheckWritable(const std::string& folder) {
    // The process id keeps two processes that probe the same folder from sharing a file.
    const std::string probe = Join(folder, ".write-probe" + std::to_string(getpid()));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(ErrnoText("cannot write into", folder));
    ::close(fd);
    ::unlink(probe.c_str());
    return Ok();
}

std::string DirectoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    // "." rather than an empty string, so that the result can be opened as a folder. "/a.txt"
    // gives "/".
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string Join(const std::string& a, const std::string& b) {
    // An empty folder adds no slash, which would turn the relative `b` into an absolute path.
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

}  // namespace Engine::Files
