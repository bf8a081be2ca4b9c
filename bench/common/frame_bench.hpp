#pragma once
// What the frame benchmarks share: the game's own window (4x multisampling, sRGB), blocks
// of frames timed between blocks of empty clear-and-swap frames, the count of heap
// allocations (this library replaces operator new), the peak resident memory, and a
// child process that only opens the window and swaps empty frames, to compare memory with.
//
// A benchmark program hands `run_program` its measurement; the program then runs it at
// 1280 x 720 and at 1920 x 1080, each in a process of its own, so that each size's peak
// memory is its own:
//   PROGRAM [--plain]                every size, each after its empty-window child
//   PROGRAM --measure W H [plain]    one size, in this process
//   PROGRAM --empty W H              the empty-window child: prints its peak in KiB
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gl_window.hpp"

namespace quillmoor::bench {

inline constexpr int WARMUP = 3;   // frames at the start of a block that are not counted
inline constexpr int FRAMES = 20;  // frames of a block that are
inline constexpr int ROUNDS = 5;

// Calls of operator new in this process so far.
std::size_t allocations();
// The process's peak resident memory (VmHWM), in KiB.
std::size_t peak_resident_kib();

double median(std::vector<double> values);
double minimum(const std::vector<double>& values);

// The window as start-up asks for it: a 3.1 core context, 4x multisampling, sRGB, no
// swap interval. Ends the process when there is none.
gl_window::Window open_window(int width, int height);

struct Block {
    double median_ms;
    double allocations_per_frame;
};

// WARMUP + FRAMES frames of: clear colour and depth, `draw(frame)`, swap, finish.
Block run_block(SDL_Window* window, const std::function<void(int)>& draw);
// The median of an empty block.
double empty_frame_ms(SDL_Window* window);

// A block's frame time over the empty frames around it, over the rounds.
struct Ratios {
    double min;
    double median;
    double allocations_per_frame;  // the most of any round
};

struct Measured {
    Ratios idle;
    std::optional<Ratios> moving;   // when there was a moving draw
    double uploads_per_idle_frame;  // as `uploads` counts them, over every round
};

// ROUNDS rounds of: empty, idle, empty, idle again (its uploads counted), moving, empty.
// The ratio of a round is a block's median over the mean of the two empty blocks around
// it, so a machine whose load drifts still compares like with like. Without a moving draw
// a round ends after the second idle block.
Measured measure_rounds(SDL_Window* window, const std::function<void(int)>& idle,
                        const std::function<void(int)>& moving, const std::function<std::size_t()>& uploads);

// The empty-window child: opens the window, swaps as many empty frames as a measurement
// does and prints its peak resident memory.
int empty_process(int width, int height);
// Runs `self --empty W H` and reads its peak; 0 when it failed.
std::size_t empty_process_peak(const std::string& self, int width, int height);

using Measurement = std::function<int(int width, int height, bool plain)>;
int run_program(int argc, char** argv, const Measurement& measurement);

}  // namespace quillmoor::bench
