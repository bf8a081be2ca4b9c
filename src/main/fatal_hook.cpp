#include "main/fatal_hook.hpp"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "util/log.hpp"
#include "util/panic.hpp"
#include "util/printable.hpp"

namespace quillmoor::shell {

namespace {

bool same_file(int a, int b) {
    struct stat first {};
    struct stat second {};
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

void report(std::string_view message, std::string_view file, std::uint32_t line) {
    std::string text = util::panic_report(message, file, line);
    util::log(util::Level::Error, text);
    // The report may carry outside text (a path, a file's bytes): the console and the box
    // get it written out as the log has it, with no control byte and no NUL, but keep its
    // lines, which the log writes out to keep one line per entry.
    std::string shown = util::printable(text, util::Layout::Lines);
    // The log's standard output may be piped away, and before the data folder is locked the
    // log has no file: standard error carries the report too, unless it is the same file.
    if (!same_file(STDOUT_FILENO, STDERR_FILENO)) {
        std::string line = shown + '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // A box that cannot be shown (no display) is ignored; the process ends either way.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Oh no", shown.c_str(), nullptr);
}

// An exception nobody caught is a fatal error too: its text, if it has one, is the message.
[[noreturn]] void on_terminate() {
    std::string message = "Unknown panic payload";
    if (auto current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
        }
    }
    util::panic(message);
}

}  // namespace

void install_fatal_hook() {
    util::set_panic_hook(report);
    std::set_terminate(on_terminate);
}

}  // namespace quillmoor::shell
