/*
 * Takes away the right to create files in the constructor and gives it back in the destructor;
 * immutable_ remembers which of the two means took effect, so the same one is undone.
 */
#include "support/ReadOnlyFolder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/Files.h"

namespace {
bool SetImmutable(const std::string& folder, bool on) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // Only the immutable bit changes; the folder's other flags go back as they were read.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}
}  // namespace

ReadOnlyFolder::ReadOnlyFolder(std::string folder) : folder_(std::move(folder)) {
    if (::geteuid() == 0)
        immutable_ = SetImmutable(folder_, true);
    else
        ::chmod(folder_.c_str(), 0555);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (immutable_)
        SetImmutable(folder_, false);
    else
        ::chmod(folder_.c_str(), 0755);
}

bool ReadOnlyFolder::Writable() const {
    return Engine::Files::CheckWritable(folder_).ok;
}
