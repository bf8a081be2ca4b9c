#include "main/standard_streams.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quillmoor::shell {

void open_closed_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // Open takes the lowest free number: this one, since those below it are open by now.
        ::open("/dev/null", O_RDWR);
    }
}

}  // namespace quillmoor::shell
