// Start-up of the real game to its first shown frame, measured from outside: the game
// executable is started as a player starts it, with bench/first_frame loaded into it
// through the dynamic linker's LD_PRELOAD. That library notes when the game's first
// SDL_GL_SwapWindow has returned and, after 120 frames, the game's peak resident memory,
// and ends it. Start-up time runs from just before the game's process is spawned to that
// first swap's return, on the machine's monotonic clock. The time to the GL context (the
// return of its SDL_GL_CreateContext) is given too, so that what the game does after it
// (programs, renderers, scenery, the first frame) stands apart from what comes before
// (loading, the catalogue, SDL's and the driver's start).
//
// Three cases, each run several times, interleaved: the empty-window process (this
// program with `--empty`, which only opens the game's window configuration and swaps
// empty frames, under the same library), the game's first start (a data folder of its
// own, empty: the title sequence plays) and a start with a save in which every point is
// finished. Min and median start-up times are reported, and each case's peak resident
// memory against the empty window's.
//
// The game's window takes the display's size, at most 1920 x 1080, so the display sets
// the size measured:
//   LIBGL_ALWAYS_SOFTWARE=1 tests/with-xvfb build/bench/bench_startup
//   LIBGL_ALWAYS_SOFTWARE=1 tests/with-xvfb --screen 1280x720 build/bench/bench_startup
// The game gets SDL's dummy audio driver and XDG folders under a temporary directory,
// never the player's.
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frame_bench.hpp"
#include "main/window.hpp"
#include "overworld/map.hpp"
#include "overworld/save_file.hpp"
#include "util/durable_file.hpp"
#include "util/log.hpp"

extern char** environ;

namespace {

using namespace quillmoor;
namespace fs = std::filesystem;

constexpr int RUNS = 7;
// A start that shows nothing for this long has hung.
constexpr int TIMEOUT_MS = 60000;

struct Run {
    double context_ms;
    double first_frame_ms;
    unsigned long peak_kib;
    int width;
    int height;
};

long long monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// This process's environment with the game's folders under `home`, SDL's silent audio
// driver and the first-frame library.
std::vector<std::string> child_environment(const fs::path& home) {
    std::vector<std::string> set = {"XDG_DATA_HOME=" + (home / "data").string(),
                                    "XDG_CONFIG_HOME=" + (home / "config").string(), "HOME=" + home.string(),
                                    "SDL_AUDIODRIVER=dummy", std::string("LD_PRELOAD=") + QM_FIRST_FRAME};
    auto replaced = [&](const std::string& entry) {
        for (const std::string& s : set) {
            std::size_t name = s.find('=') + 1;
            if (entry.compare(0, name, s, 0, name) == 0) return true;
        }
        return false;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!replaced(*e)) env.emplace_back(*e);
    }
    env.insert(env.end(), set.begin(), set.end());
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// Starts `args` with `home` as its folders and reads the first-frame line; the child's
// standard error is shown when there is none.
std::optional<Run> launch(std::vector<std::string> args, const fs::path& home) {
    std::vector<std::string> env = child_environment(home);
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);
    pid_t pid = 0;
    long long start = monotonic_ns();
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "couldn't start %s: %s\n", argv[0], std::strerror(spawned));
        close(pipe_fds[0]);
        return std::nullopt;
    }
    std::string output;
    pollfd readable{pipe_fds[0], POLLIN, 0};
    bool hung = false;
    for (;;) {
        if (poll(&readable, 1, TIMEOUT_MS) <= 0) {
            hung = true;
            kill(pid, SIGKILL);
            break;
        }
        char buffer[4096];
        ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipe_fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    std::size_t at = output.rfind("first frame: ");
    long long first_ns = 0, context_ns = 0;
    Run run{};
    if (!hung && at != std::string::npos &&
        std::sscanf(output.c_str() + at,
                    "first frame: %lld ns, context: %lld ns, drawable %d x %d, peak resident after %*d frames: %lu KiB",
                    &first_ns, &context_ns, &run.width, &run.height, &run.peak_kib) == 5) {
        run.context_ms = static_cast<double>(context_ns - start) / 1e6;
        run.first_frame_ms = static_cast<double>(first_ns - start) / 1e6;
        return run;
    }
    std::fprintf(stderr, "%s showed no first frame%s:\n%s\n", argv[0], hung ? " in time" : "", output.c_str());
    return std::nullopt;
}

// A save in which every point of the map is finished, the first one selected.
void write_full_save(const fs::path& home) {
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    std::vector<overworld::LevelPoint> levels = overworld::map();
    for (overworld::LevelPoint& point : levels) point.state = overworld::State::Finished;
    util::write_file_atomically(util::prefpath("save"), overworld::save_text(levels, 0));
}

graphics::Resolution game_window_size() {
    SDL_Rect bounds{};
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_GetDisplayBounds(0, &bounds) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        std::exit(1);
    }
    SDL_Quit();
    return shell::first_window_size(bounds.w, bounds.h);
}

struct Case {
    const char* name;
    std::vector<std::string> args;
    bool with_save;
    std::vector<double> contexts{};
    std::vector<double> times{};
    std::vector<double> peaks{};
    int width = 0;
    int height = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--empty") == 0) {
        return bench::empty_process(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    graphics::Resolution size = game_window_size();
    std::string width = std::to_string(size[0]), height = std::to_string(size[1]);
    std::string self = fs::canonical("/proc/self/exe").string();
    std::vector<Case> cases = {{"empty window", {self, "--empty", width, height}, false},
                               {"first start", {QM_GAME}, false},
                               {"with a save", {QM_GAME}, true}};
    fs::path root = fs::temp_directory_path() / ("quillmoor-bench-startup-" + std::to_string(getpid()));
    int failures = 0;
    for (int run = 0; run < RUNS; ++run) {
        for (Case& c : cases) {
            fs::path home = root / std::to_string(run) / c.name;
            fs::create_directories(home);
            if (c.with_save) write_full_save(home);
            if (std::optional<Run> r = launch(c.args, home)) {
                c.contexts.push_back(r->context_ms);
                c.times.push_back(r->first_frame_ms);
                c.peaks.push_back(static_cast<double>(r->peak_kib));
                c.width = r->width;
                c.height = r->height;
            } else {
                ++failures;
            }
        }
    }
    fs::remove_all(root);
    if (failures > 0) return 1;

    double empty_peak = bench::median(cases[0].peaks);
    std::printf("game window %s x %s, %d runs of each; milliseconds from spawn to the GL context and to the first\n"
                "swap's return; peak resident memory after 120 frames\n",
                width.c_str(), height.c_str(), RUNS);
    std::printf("%-13s %-11s %9s %9s %9s %9s %10s %7s\n", "case", "drawable", "ctx min", "ctx med", "first min",
                "first med", "peak KiB", "/empty");
    for (const Case& c : cases) {
        double peak = bench::median(c.peaks);
        std::printf("%-13s %4d x %-4d %9.1f %9.1f %9.1f %9.1f %10.0f %7.2f\n", c.name, c.width, c.height,
                    bench::minimum(c.contexts), bench::median(c.contexts), bench::minimum(c.times),
                    bench::median(c.times), peak, peak / empty_peak);
    }
    return 0;
}
