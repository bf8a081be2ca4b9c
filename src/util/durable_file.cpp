#include "util/durable_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "util/file_io.hpp"
#include "util/panic.hpp"

namespace quillmoor::util {

namespace {

[[noreturn]] void fail(std::string_view what, const std::string& path, std::string_view reason) {
    std::string message(what);
    message += ' ';
    message += path;
    message += ": ";
    message += reason;
    panic(message);
}

[[noreturn]] void fail(std::string_view what, const std::string& path) { fail(what, path, std::strerror(errno)); }

int fsync_retrying(int fd) {
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result;
}

std::string folder_of(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The permission bits of the file at `path`, if a regular file stands there.
std::optional<mode_t> permissions_of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return st.st_mode & 07777;
}

// Creates `temporary` afresh: a link there is removed, not followed, so that nothing it
// leads to is truncated and the rename does not put the link in the file's place.
int create_temporary(const std::string& temporary) {
    struct stat st {};
    if (::lstat(temporary.c_str(), &st) == 0 && ::unlink(temporary.c_str()) != 0) fail("Couldn't remove", temporary);
    // 0666 before the umask, like any file the player may want to copy or edit.
    int fd = ::open(temporary.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) fail("Couldn't create", temporary);
    return fd;
}

}  // namespace

void write_file_atomically(const std::string& path, std::string_view contents) {
    const std::string temporary = path + ".tmp";
    std::optional<mode_t> kept = permissions_of(path);
    int fd = create_temporary(temporary);
    // Only when the umask gave other bits: a file system without them (FAT) then never
    // sees a chmod it would refuse.
    struct stat st {};
    if (kept && (::fstat(fd, &st) != 0 || (st.st_mode & 07777) != *kept) && ::fchmod(fd, *kept) != 0) {
        fail("Couldn't keep the permissions of " + path + " on", temporary);
    }
    if (std::optional<std::string> failure = write_all(fd, contents)) fail("Couldn't write", temporary, *failure);
    // Flushed through the descriptor that wrote it, before closing: a full disk or an I/O
    // error may first show here, and must stop us before the rename.
    if (fsync_retrying(fd) != 0) fail("Couldn't flush", temporary);
    // No retry on EINTR: Linux has released the descriptor whatever close answers.
    if (::close(fd) != 0 && errno != EINTR) fail("Couldn't close", temporary);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) fail("Couldn't replace", path);
    const std::string folder = folder_of(path);
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) fail("Replaced " + path + ", but couldn't open its folder", folder);
    // EINVAL: a file system that cannot flush a folder; there is nothing more to make durable.
    if (fsync_retrying(dir) != 0 && errno != EINVAL) fail("Replaced " + path + ", but couldn't flush its folder", folder);
    ::close(dir);
}

void check_replaceable(const std::string& path) {
    const std::string temporary = path + ".tmp";
    ::close(create_temporary(temporary));
    if (::unlink(temporary.c_str()) != 0) fail("Couldn't remove", temporary);
}

}  // namespace quillmoor::util
