/*
 * Times blocks of frames in a window and, when started without a mode argument, runs its own
 * executable again as child processes, one after another for each size. A child answers only
 * through its standard output and exit status, so its printed text is a protocol: a bare number
 * from `--empty`, and from `--measure` a table followed by the PEAK_LINE line. Within a measuring
 * child, measure_rounds chains blocks from run_block, which needs the window's GL context current
 * and reads the process-wide allocation count around each frame.
 */
#include "frame_bench.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

#include "graphics/gl.hpp"

namespace quillmoor::bench {

namespace gl = graphics::gl;

namespace {

constexpr std::pair<int, int> SIZES[] = {{1280, 720}, {1920, 1080}};
// Written by the `--measure` child and matched by the parent, both in run_program.
constexpr const char* PEAK_LINE = "peak resident: ";

std::string size_arguments(int width, int height) { return " " + std::to_string(width) + " " + std::to_string(height); }

}  // namespace

std::size_t peak_resident_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind from position 0 matches only at the line's start; strtoul then skips the blanks
        // after the six-character label and stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0) return std::strtoul(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// Takes a copy because it sorts, and needs at least one value. An even count gives the upper
// middle: 20 frames yield index 10, the eleventh smallest.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double minimum(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

gl_window::Window open_window(int width, int height) {
    gl_window::Window screen = gl_window::open({"Quillmoor bench", width, height, 1, 4});
    if (screen.context == nullptr) {
        std::fprintf(stderr, "no GL window: %s\n", screen.error.c_str());
        gl_window::close(screen);
        std::exit(1);
    }
    // With a swap interval, the swap could wait for the display's refresh, and that wait would
    // hide the cost of drawing.
    SDL_GL_SetSwapInterval(0);
    return screen;
}

Block run_block(SDL_Window* window, const std::function<void(int)>& draw) {
    std::vector<double> times;
    // Reserved up front because push_back runs before the frame's second reading of the counter,
    // so a growing vector would be counted as the draw's allocations.
    times.reserve(FRAMES);
    std::size_t counted = 0;
    for (int i = 0; i < WARMUP + FRAMES; ++i) {
        std::size_t before = allocations();
        auto start = std::chrono::steady_clock::now();
        gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl::ClearDepth(1.0);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw(i);
        SDL_GL_SwapWindow(window);
        // Waits until the GL work is complete, so the time covers the drawing itself and not just
        // the queuing of commands.
        gl::Finish();
        auto end = std::chrono::steady_clock::now();
        if (i >= WARMUP) {
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            counted += allocations() - before;
        }
    }
    return {median(std::move(times)), static_cast<double>(counted) / FRAMES};
}

double empty_frame_ms(SDL_Window* window) {
    return run_block(window, [](int) {}).median_ms;
}

Measured measure_rounds(SDL_Window* window, const std::function<void(int)>& idle,
                        const std::function<void(int)>& moving, const std::function<std::size_t()>& uploads) {
    std::vector<double> idle_ratios, moving_ratios;
    double idle_allocations = 0, moving_allocations = 0;
    std::size_t idle_uploads = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        double e0 = empty_frame_ms(window);
        Block a = run_block(window, idle);
        double e1 = empty_frame_ms(window);
        std::size_t before = uploads();
        Block b = run_block(window, idle);
        // The warm-up frames count too: an idle frame is idle from the first.
        idle_uploads += uploads() - before;
        // With empty blocks of 2 and 4 ms, an idle block of 6 ms gives 6 / 3 = 2. The second idle
        // block adds its uploads and allocations, but its time is not used.
        idle_ratios.push_back(a.median_ms / ((e0 + e1) / 2));
        idle_allocations = std::max({idle_allocations, a.allocations_per_frame, b.allocations_per_frame});
        // An empty function, such as one made from nullptr, is false here and leaves `moving`
        // unset in the result.
        if (moving) {
            Block m = run_block(window, moving);
            double e2 = empty_frame_ms(window);
            moving_ratios.push_back(m.median_ms / ((e1 + e2) / 2));
            moving_allocations = std::max(moving_allocations, m.allocations_per_frame);
        }
    }
    Measured result{{minimum(idle_ratios), median(idle_ratios), idle_allocations},
                    std::nullopt,
                    static_cast<double>(idle_uploads) / (ROUNDS * (WARMUP + FRAMES))};
    if (moving) result.moving = Ratios{minimum(moving_ratios), median(moving_ratios), moving_allocations};
    return result;
}

int empty_process(int width, int height) {
    gl_window::Window screen = open_window(width, height);
    // Three blocks a round match e0, e1 and e2 of measure_rounds: 15 blocks of 23 frames.
    for (int round = 0; round < 3 * ROUNDS; ++round) empty_frame_ms(screen.window);
    std::printf("%zu\n", peak_resident_kib());
    gl_window::close(screen);
    return 0;
}

std::size_t empty_process_peak(const std::string& self, int width, int height) {
    FILE* pipe = popen(("'" + self + "' --empty" + size_arguments(width, height)).c_str(), "r");
    if (pipe == nullptr) return 0;
    unsigned long kib = 0;
    if (std::fscanf(pipe, "%lu", &kib) != 1) kib = 0;
    pclose(pipe);
    return kib;
}

int run_program(int argc, char** argv, const Measurement& measurement) {
    if (argc >= 4 && std::strcmp(argv[1], "--empty") == 0) return empty_process(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc >= 4 && std::strcmp(argv[1], "--measure") == 0) {
        // Whatever follows the height switches plain on; the parent sends the word "plain".
        int status = measurement(std::atoi(argv[2]), std::atoi(argv[3]), argc == 5);
        std::printf("%s%zu KiB\n", PEAK_LINE, peak_resident_kib());
        return status;
    }
    bool plain = argc == 2 && std::strcmp(argv[1], "--plain") == 0;
    if (argc > 2 || (argc == 2 && !plain)) {
        std::fprintf(stderr, "usage: %s [--plain]\n", argv[0]);
        return 2;
    }
    for (auto [width, height] : SIZES) {
        // This waits for the empty child to end, so the two children never compete for the
        // machine.
        std::size_t empty_peak = empty_process_peak(argv[0], width, height);
        std::string command = "'" + std::string(argv[0]) + "' --measure" + size_arguments(width, height) +
                              (plain ? " plain" : "");
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return 1;
        // The child's lines pass through; its last one is its peak.
        std::size_t peak = 0;
        char line[512];
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            std::fputs(line, stdout);
            if (std::strncmp(line, PEAK_LINE, std::strlen(PEAK_LINE)) == 0) {
                peak = std::strtoul(line + std::strlen(PEAK_LINE), nullptr, 10);
            }
        }
        // A child that fails ends the whole run, and the sizes after it are not measured.
        if (pclose(pipe) != 0) return 1;
        std::printf("empty window process peak resident: %zu KiB; ratio %.2f\n\n", empty_peak,
                    empty_peak > 0 ? static_cast<double>(peak) / static_cast<double>(empty_peak) : 0.0);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace quillmoor::bench
