#include "engine/io/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace Engine::Files {
namespace fs = std::filesystem;

namespace {
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " \"" + path + "\": " + std::strerror(errno);
}

std::string TemporaryNameFor(const std::string& path) {
    // One generator per thread: writers on several threads never share its state.
    thread_local std::mt19937_64 rng{std::random_device{}()};
    return path + ".tmp" + std::to_string(getpid()) + "_" + std::to_string(rng() & 0xffffff);
}

Result<> WriteAll(int fd, const std::string& content, const std::string& path) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Result<>::Fail(ErrnoText("cannot write", path));
        done += size_t(n);
    }
    return Result<>::Ok();
}
}  // namespace

Result<> WriteAtomically(const std::string& path, const std::string& content) {
    const std::string tmp = TemporaryNameFor(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Result<>::Fail(ErrnoText("cannot create", tmp));
    Result<> written = WriteAll(fd, content, tmp);
    if (written && ::fsync(fd) != 0) written = Result<>::Fail(ErrnoText("cannot flush", tmp));
    ::close(fd);
    if (written && ::rename(tmp.c_str(), path.c_str()) != 0)
        written = Result<>::Fail(ErrnoText("cannot replace", path));
    if (!written) ::unlink(tmp.c_str());
    return written;
}

Result<> ReadText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<>::Fail(ErrnoText("cannot open", path));
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return Result<>::Fail(ErrnoText("cannot read", path));
    out = buffer.str();
    return Result<>::Ok();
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
    if (ec && !IsDirectory(path)) return Result<>::Fail("cannot create folder \"" + path + "\": " + ec.message());
    return Result<>::Ok();
}

Result<> Remove(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) return Result<>::Fail("cannot remove \"" + path + "\": " + ec.message());
    return Result<>::Ok();
}

std::string DirectoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

}  // namespace Engine::Files
