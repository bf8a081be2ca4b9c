#include "util/durable_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "util/panic.hpp"

namespace quillmoor::util {

namespace {

[[noreturn]] void fail(std::string_view what, const std::string& path) {
    std::string message(what);
    message += ' ';
    message += path;
    message += ": ";
    message += std::strerror(errno);
    panic(message);
}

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

}  // namespace

void write_file_atomically(const std::string& path, std::string_view contents) {
    const std::string temporary = path + ".tmp";
    // 0666 before the umask, like any file the player may want to copy or edit.
    int fd = ::open(temporary.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) fail("Couldn't create", temporary);
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("Couldn't write", temporary);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Flushed through the descriptor that wrote it, before closing: a full disk or an I/O
    // error may first show here, and must stop us before the rename.
    if (fsync_retrying(fd) != 0) fail("Couldn't flush", temporary);
    // No retry on EINTR: Linux has released the descriptor whatever close answers.
    if (::close(fd) != 0 && errno != EINTR) fail("Couldn't close", temporary);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) fail("Couldn't replace", path);
    const std::string folder = folder_of(path);
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) fail("Couldn't open folder", folder);
    // EINVAL: a file system that cannot flush a folder; there is nothing more to make durable.
    if (fsync_retrying(dir) != 0 && errno != EINVAL) fail("Couldn't flush folder", folder);
    ::close(dir);
}

}  // namespace quillmoor::util
