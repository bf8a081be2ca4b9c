#pragma once
// System calls on the game's files that neither hang nor mislead: opening without being
// held up by what may stand in a file's place (a FIFO would block the open or the first
// read for ever; a folder, a device or a socket is no file of the game's), and writing
// that does not stop short.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillmoor::util {

// A descriptor, or -1 and why not.
struct OpenedFile {
    int fd = -1;
    std::string reason;
    // Nothing stands at the path (ENOENT): the one failure that says the file was never made.
    bool missing = false;
};

// Opens `path` with `flags` and `mode` as ::open takes them (close-on-exec, never as a
// controlling terminal, never waiting) and keeps it only if it is a regular file; the
// descriptor then blocks as usual. The reason is the system's error text, or what stands
// there: "Is a directory", "Is a symbolic link" (with O_NOFOLLOW), "Is not a regular file".
OpenedFile open_regular_file(const std::string& path, int flags, mode_t mode = 0);

// Writes all of `bytes` to `fd`, going on after a signal or a short write. None when done,
// else the reason: the system's error text, or "nothing was written" for a write that
// took no byte (it would take none the next time either).
std::optional<std::string> write_all(int fd, std::string_view bytes);

}  // namespace quillmoor::util
