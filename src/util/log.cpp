#include "util/log.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "util/panic.hpp"

namespace quillmoor::util {

namespace {

enum class FileState { Unopened, Open, Failed };

struct LogFile {
    FileState state = FileState::Unopened;
    int fd = -1;
};

LogFile& log_file() {
    static LogFile file;
    return file;
}

bool write_all(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void log(Level level, std::string_view message) {
    if (level == Level::Debug) return;
    LogFile& file = log_file();
    if (file.state == FileState::Unopened) {
        std::string path = prefpath("log");
        // 0666 before the umask: the log is for anyone reading bug reports.
        file.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (file.fd < 0) {
            // From here on the log goes to standard output only, so that the fatal
            // report below can still be logged without failing again.
            file.state = FileState::Failed;
            panic("Couldn't create log file " + path + ": " + std::strerror(errno));
        }
        file.state = FileState::Open;
    }
    std::string line(message);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    if (file.state == FileState::Open && !write_all(file.fd, line)) {
        file.state = FileState::Failed;
        panic(std::string("Couldn't write log file: ") + std::strerror(errno));
    }
}

std::string prefpath(std::string_view filename) {
    char* base = SDL_GetPrefPath("kesk", "quillmoor");
    if (base == nullptr) panic(std::string("bad pref_path: ") + SDL_GetError());
    std::string path(base);
    SDL_free(base);
    path += filename;
    return path;
}

}  // namespace quillmoor::util
