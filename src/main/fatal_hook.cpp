#include "main/fatal_hook.hpp"

#include <SDL.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "main/data_folder_lock.hpp"
#include "util/line_wrap.hpp"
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

// SDL's box shows each line whole, however wide: a longer one would run off the screen,
// taking the end of the report, its reason, with it.
constexpr std::size_t BOX_COLUMNS = 80;

// A box that cannot be shown (no display) is ignored; the process ends either way.
void show_box_here(const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Oh no", text.c_str(), nullptr);
}

// Run when the game is gone: the box's process and the one SDL forks to draw the box.
void end_box_group(int) { ::kill(0, SIGKILL); }

// The box waits for the player, and nothing else may keep it up: SIGTERM and Ctrl-C end the
// game (SDL's handlers would only queue a quit that nobody reads), and the box goes with
// the game however it ends. SDL draws the box from a process it forks, which would outlive
// a killed game, so the box is shown from a process of our own that leads its own group and
// kills that whole group when the game dies.
void show_box(const std::string& text) {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    const pid_t game = ::getpid();
    const pid_t box = ::fork();
    if (box < 0) {
        show_box_here(text);
        return;
    }
    if (box == 0) {
        ::setpgid(0, 0);
        std::signal(SIGHUP, end_box_group);
        ::prctl(PR_SET_PDEATHSIG, SIGHUP);
        // The game may have died before the line above took effect.
        if (::getppid() == game) show_box_here(text);
        ::_exit(0);
    }
    while (::waitpid(box, nullptr, 0) < 0 && errno == EINTR) {
    }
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
    // The next start must not be turned away while the box is up, nor by a box outliving us.
    DataFolderLock::release_held();
    show_box(util::wrapped(shown, BOX_COLUMNS));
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
