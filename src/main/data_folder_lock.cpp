#include "main/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "util/log.hpp"
#include "util/panic.hpp"

namespace quillmoor::shell {

namespace {
constexpr std::string_view LOCK_FILE = "lock";
// The descriptor of the lock this process holds, for `release_held`: the fatal hook is a
// plain function and cannot be handed the object.
int held = -1;
}  // namespace

DataFolderLock::DataFolderLock() {
    const std::string path = util::prefpath(LOCK_FILE);
    // Never through a planted link, and never truncated: the file holds nothing. Open for
    // writing, since a file system that emulates `flock` with record locks (NFS) grants an
    // exclusive lock only then.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) util::panic("Couldn't open lock file " + path + ": " + std::strerror(errno));
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        held = fd_;
        return;
    }
    const int error = errno;
    if (error == EWOULDBLOCK) {
        const std::string folder = path.substr(0, path.size() - LOCK_FILE.size() - 1);
        util::refuse("Quillmoor is already running: another copy is using the data folder " + folder);
    }
    warning_ = "Couldn't lock " + path + ": " + std::strerror(error) + "; playing on without the lock";
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (held == fd_) held = -1;
    if (fd_ >= 0) ::close(fd_);
}

// Unlocking, not closing: a lock belongs to the open file, which forked processes share, and
// closing this descriptor alone would leave it to theirs.
void DataFolderLock::release_held() {
    if (held < 0) return;
    ::flock(held, LOCK_UN);
    held = -1;
}

}  // namespace quillmoor::shell
