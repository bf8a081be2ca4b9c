#include "util/log.hpp"

#include <SDL.h>
#include <fcntl.h>

#include <cstdio>
#include <optional>
#include <string>

#include "util/file_io.hpp"
#include "util/panic.hpp"
#include "util/printable.hpp"

namespace quillmoor::util {

namespace {

// StdoutOnly: the file failed, or was never to be had; lines go to standard output alone.
enum class FileState { Unopened, Open, StdoutOnly };

struct LogFile {
    FileState state = FileState::Unopened;
    int fd = -1;
};

LogFile& log_file() {
    static LogFile file;
    return file;
}

// The per-user folder, ending in a separator; empty with SDL's error text when SDL has none.
std::optional<std::string> pref_folder(std::string& error) {
    char* base = SDL_GetPrefPath("kesk", "quillmoor");
    if (base == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    std::string folder(base);
    SDL_free(base);
    return folder;
}

}  // namespace

void log(Level level, std::string_view message) {
    if (level == Level::Debug) return;
    LogFile& file = log_file();
    std::string line = printable(message);
    line += '\n';
    // A fatal report before the first line (the data folder missing, unusable or in use by
    // another copy of the game) leaves the file alone: it could only fail again or damage
    // the other copy's log.
    if (file.state == FileState::Unopened && panic_in_progress()) file.state = FileState::StdoutOnly;
    if (file.state == FileState::Unopened) {
        std::string error;
        std::optional<std::string> folder = pref_folder(error);
        if (folder) {
            std::string path = *folder + "log";
            // 0666 before the umask: the log is for anyone reading bug reports. A link, a
            // FIFO or a folder in its place is refused, not followed or waited on: it was
            // put there by hand, and what it leads to is nothing the game may truncate.
            OpenedFile opened = open_regular_file(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666);
            file.fd = opened.fd;
            if (file.fd < 0) error = "Couldn't create log file " + path + ": " + opened.reason;
        } else {
            error = "bad pref_path: " + error;
        }
        if (file.fd < 0) {
            // From here on the log goes to standard output only, so that the fatal report
            // of this failure can still be logged without failing again.
            file.state = FileState::StdoutOnly;
            std::fwrite(line.data(), 1, line.size(), stdout);
            panic(error);
        }
        file.state = FileState::Open;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    if (file.state != FileState::Open) return;
    if (std::optional<std::string> failure = write_all(file.fd, line)) {
        file.state = FileState::StdoutOnly;
        std::string error = "Couldn't write log file: " + *failure;
        // The fatal report of a full disk meets the full disk again here: it has reached
        // standard output, and the hook goes on to show it to the player.
        if (panic_in_progress()) {
            std::fprintf(stdout, "%s\n", error.c_str());
            std::fflush(stdout);
            return;
        }
        panic(error);
    }
}

void log_to_standard_output_only() { log_file().state = FileState::StdoutOnly; }

std::string prefpath(std::string_view filename) {
    std::string error;
    std::optional<std::string> folder = pref_folder(error);
    if (!folder) panic("bad pref_path: " + error);
    return *folder + std::string(filename);
}

}  // namespace quillmoor::util
