/*
 * Opens files and writes bytes through POSIX calls, handing failures back as text instead of
 * stopping the program. The open does not block, the kind of file is then read from the descriptor
 * rather than the path, and blocking mode is restored before success is returned. The caller
 * closes the descriptor.
 */
#include "util/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quillmoor::util {

namespace {

std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (S_ISLNK(mode)) return "Is a symbolic link";
    return "Is not a regular file";
}

}  // namespace

OpenedFile open_regular_file(const std::string& path, int flags, mode_t mode) {
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    struct stat st {};
    if (fd < 0) {
        // Saved first, since the lstat below may overwrite errno.
        int error = errno;
        // ELOOP: a link that O_NOFOLLOW refuses; ENXIO: a FIFO or socket with no reader.
        // Both say more as what stands there.
        if ((error == ELOOP || error == ENXIO) && ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            return {-1, kind_of(st.st_mode)};
        }
        return {-1, std::strerror(error), error == ENOENT};
    }
    std::string reason;
    // F_SETFL replaces the whole set of status flags, so the current ones are fetched and just
    // O_NONBLOCK is cleared; an O_APPEND from the caller stays.
    int status = 0;
    if (::fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        reason = kind_of(st.st_mode);
    } else if ((status = ::fcntl(fd, F_GETFL)) == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        reason = std::strerror(errno);
    } else {
        return {fd, ""};
    }
    ::close(fd);
    return {-1, reason};
}

std::optional<std::string> write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        if (n == 0) return "nothing was written";
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

}  // namespace quillmoor::util
