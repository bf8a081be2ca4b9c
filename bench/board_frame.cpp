// Frame cost of the board renderer in the game's own window (4x multisampling, sRGB) at
// 1280 x 720 and 1920 x 1080: one board of each setting and "Reunion", idle (nothing
// changes) and animating (a snake steps every frame), as ratios to an empty
// clear-and-swap frame. Each board block runs between two empty blocks, and the ratio of a
// round is the board block's median over the mean of the two around it, so a machine
// whose load drifts still compares like with like; min and median over the rounds are
// reported. Also: heap allocations (our operator new) and uploads per frame, and peak
// resident memory against a process that only opens the same window and swaps empty frames.
//
// Needs a display: `LIBGL_ALWAYS_SOFTWARE=1 tests/with-xvfb build/bench/bench_board_frame`.
// `--plain` measures the renderer with its picture cache switched off.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "board_renderer/board_renderer.hpp"
#include "gl_window.hpp"
#include "graphics/gl.hpp"
#include "main/catalogue.hpp"
#include "ui/ui.hpp"

namespace {

std::atomic<std::size_t> allocations{0};

}  // namespace

// Every allocation of the process that goes through operator new is counted.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace quillmoor;
namespace gl = graphics::gl;
namespace anim = snake_rendering::anim;

constexpr int WARMUP = 3;
constexpr int FRAMES = 20;
constexpr int ROUNDS = 5;

struct Block {
    double median_ms;
    double allocations_per_frame;
};

Block run_block(SDL_Window* window, const std::function<void(int)>& draw) {
    std::vector<double> times;
    times.reserve(FRAMES);
    std::size_t counted = 0;
    for (int i = 0; i < WARMUP + FRAMES; ++i) {
        std::size_t before = allocations.load();
        auto start = std::chrono::steady_clock::now();
        gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl::ClearDepth(1.0);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw(i);
        SDL_GL_SwapWindow(window);
        gl::Finish();
        auto end = std::chrono::steady_clock::now();
        if (i >= WARMUP) {
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            counted += allocations.load() - before;
        }
    }
    std::nth_element(times.begin(), times.begin() + FRAMES / 2, times.end());
    return {times[FRAMES / 2], static_cast<double>(counted) / FRAMES};
}

std::size_t peak_resident_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtoul(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

const char* setting_name(env_rendering::Setting s) {
    const char* names[] = {"desert", "forest", "marsh", "nuclear", "concrete"};
    return names[static_cast<int>(s)];
}

gl_window::Window open_window(int width, int height) {
    // As start-up asks for it: a 3.1 core context with 4x multisampling and sRGB.
    gl_window::Window screen = gl_window::open({"Quillmoor bench", width, height, 1, 4});
    if (screen.context == nullptr) {
        std::fprintf(stderr, "no GL window: %s\n", screen.error.c_str());
        gl_window::close(screen);
        std::exit(1);
    }
    SDL_GL_SetSwapInterval(0);
    return screen;
}

// The process that only opens the window and swaps empty frames.
int empty_process(int width, int height) {
    gl_window::Window screen = open_window(width, height);
    for (int round = 0; round < ROUNDS; ++round) run_block(screen.window, [](int) {});
    std::printf("%zu\n", peak_resident_kib());
    gl_window::close(screen);
    return 0;
}

std::size_t empty_process_peak(const char* self, int width, int height) {
    std::string command = std::string(self) + " --empty " + std::to_string(width) + " " + std::to_string(height);
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return 0;
    unsigned long kib = 0;
    if (std::fscanf(pipe, "%lu", &kib) != 1) kib = 0;
    pclose(pipe);
    return kib;
}

struct Subject {
    std::string setting;
    const game::Level* level;
};

int boards_process(int width, int height, bool plain) {
    gl_window::Window screen = open_window(width, height);
    SDL_Window* window = screen.window;
    board_renderer::Resolution size{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    ui::UI ui(size, size);
    board_renderer::BoardRenderer renderer(size, ui);
    renderer.set_plain(plain);
    shell::Catalogue catalogue = shell::build_catalogue();

    std::vector<Subject> subjects;
    for (int s = 0; s < 5; ++s) {
        auto setting = static_cast<env_rendering::Setting>(s);
        auto entry = std::find_if(catalogue.begin(), catalogue.end(), [&](const shell::CatalogueEntry& e) {
            // "Reunion" mixes every setting; any other board shows one.
            return e.level.setting == setting && e.level.title() != "Reunion" && !e.level.snakes.empty() &&
                   e.level.snakes[0].route.size() >= 2;
        });
        if (entry != catalogue.end()) subjects.push_back({setting_name(setting), &entry->level});
    }
    auto reunion = std::find_if(catalogue.begin(), catalogue.end(),
                                [](const shell::CatalogueEntry& e) { return e.level.title() == "Reunion"; });
    if (reunion != catalogue.end()) subjects.push_back({"mixed", &reunion->level});

    std::printf("window %d x %d, %s, %d samples, sRGB %s\n", width, height, plain ? "plain full redraw" : "kept scene",
                screen.samples, screen.srgb ? "yes" : "no");
    std::printf("%-9s %-24s %9s %9s %9s %9s %8s %8s %8s\n", "setting", "board", "idle min", "idle med", "anim min",
                "anim med", "new/idle", "new/anim", "upl/idle");
    auto empty = [&] { return run_block(window, [](int) {}).median_ms; };
    for (const Subject& subject : subjects) {
        const game::Level& level = *subject.level;
        board_renderer::Selection first{0, false};
        const auto& route = level.snakes[0].route;
        // The first snake replays a step of its head, the tail coming from beyond its end.
        util::Vec2 before_tail = route[0] - (route[1] - route[0]);
        auto idle = [&](int) { renderer.render(level, {}, 1, false, first); };
        auto moving = [&](int i) {
            float t = -1.0f + 0.1f * static_cast<float>(i % 10);
            snake_rendering::Animation step = anim::Movement{0, snake_rendering::MovementRecord{t, before_tail, {}}};
            renderer.render(level, step, 2, false, first);
        };
        std::vector<double> idle_ratios, moving_ratios;
        double idle_allocations = 0, moving_allocations = 0;
        std::size_t idle_uploads = 0;
        for (int round = 0; round < ROUNDS; ++round) {
            double e0 = empty();
            Block a = run_block(window, idle);
            double e1 = empty();
            std::size_t uploads = renderer.counters().uploads;
            Block b = run_block(window, idle);
            idle_uploads += renderer.counters().uploads - uploads;
            (void)b;
            Block m = run_block(window, moving);
            double e2 = empty();
            idle_ratios.push_back(a.median_ms / ((e0 + e1) / 2));
            moving_ratios.push_back(m.median_ms / ((e1 + e2) / 2));
            idle_allocations = std::max(idle_allocations, b.allocations_per_frame);
            moving_allocations = std::max(moving_allocations, m.allocations_per_frame);
        }
        std::printf("%-9s %-24.24s %9.2f %9.2f %9.2f %9.2f %8.1f %8.1f %8zu\n", subject.setting.c_str(),
                    level.title().c_str(), *std::min_element(idle_ratios.begin(), idle_ratios.end()),
                    median(idle_ratios), *std::min_element(moving_ratios.begin(), moving_ratios.end()),
                    median(moving_ratios), idle_allocations, moving_allocations, idle_uploads);
    }
    std::printf("empty frame: %.2f ms\n", empty());
    std::printf("peak resident: %zu KiB\n", peak_resident_kib());
    gl_window::close(screen);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--empty") == 0) return empty_process(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc >= 4 && std::strcmp(argv[1], "--boards") == 0) {
        return boards_process(std::atoi(argv[2]), std::atoi(argv[3]), argc == 5);
    }
    bool plain = argc == 2 && std::strcmp(argv[1], "--plain") == 0;
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        std::size_t empty_peak = empty_process_peak(argv[0], width, height);
        // The boards run in a process of their own too, so that each size's peak is its own.
        std::string command = std::string(argv[0]) + " --boards " + std::to_string(width) + " " +
                              std::to_string(height) + (plain ? " plain" : "");
        std::fflush(stdout);
        if (std::system(command.c_str()) != 0) return 1;
        std::printf("empty window process peak resident: %zu KiB\n\n", empty_peak);
        std::fflush(stdout);
    }
    return 0;
}
