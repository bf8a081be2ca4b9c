// Frame cost of the overworld map in the game's own window (4x multisampling, sRGB) at
// 1280 x 720 and 1920 x 1080, past the title sequence, as ratios to the empty
// clear-and-swap frames timed around each map block (see frame_bench.hpp): a fresh map
// (one marker) and a map with every point finished (79 markers, the most there are), at
// the farthest and the closest zoom, idle and panning. Idle: the camera still and nothing
// animating, so only the smoke and the selection's pulse change. Panning: the game's own
// camera at work, its target swapped between the lowest and the highest allowed pan
// whenever the camera arrives there, every frame easing the camera toward it and
// clamping it as the game does. At the farthest zoom the whole map is in view and the
// camera cannot move, so that row has no panning.
//
// Also: heap allocations (our operator new) per frame; per idle frame, marker uploads
// (the map's own counter), GL uploads of any kind (the smoke's, the interface's, counted
// by wrapping our GL entry points) and the share of frames that copied the kept picture;
// peak resident memory against a process that only opens the same window.
//
// Needs a display: `LIBGL_ALWAYS_SOFTWARE=1 tests/with-xvfb build/bench/bench_overworld_frame`.
// `--plain` measures the map with its kept picture switched off. Its log and save go to a
// temporary data folder, never to the player's.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "audio/currently_playing.hpp"
#include "board_renderer/board_renderer.hpp"
#include "frame_bench.hpp"
#include "graphics/gl.hpp"
#include "main/catalogue.hpp"
#include "overworld/overworld.hpp"
#include "ui/ui.hpp"

namespace {

using namespace quillmoor;
namespace gl = graphics::gl;

// Buffer and texture uploads of any kind, counted by wrapping our GL entry points.
std::size_t gl_uploads = 0;

decltype(gl::BufferData) real_buffer_data;
decltype(gl::BufferSubData) real_buffer_sub_data;
decltype(gl::TexImage2D) real_tex_image;
decltype(gl::TexSubImage2D) real_tex_sub_image;

void counting_buffer_data(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    ++gl_uploads;
    real_buffer_data(target, size, data, usage);
}

void counting_buffer_sub_data(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    ++gl_uploads;
    real_buffer_sub_data(target, offset, size, data);
}

void counting_tex_image(GLenum target, GLint level, GLint internal, GLsizei width, GLsizei height, GLint border,
                        GLenum format, GLenum type, const void* pixels) {
    ++gl_uploads;
    real_tex_image(target, level, internal, width, height, border, format, type, pixels);
}

void counting_tex_sub_image(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                            GLenum format, GLenum type, const void* pixels) {
    ++gl_uploads;
    real_tex_sub_image(target, level, x, y, width, height, format, type, pixels);
}

void count_gl_uploads() {
    real_buffer_data = std::exchange(gl::BufferData, counting_buffer_data);
    real_buffer_sub_data = std::exchange(gl::BufferSubData, counting_buffer_sub_data);
    real_tex_image = std::exchange(gl::TexImage2D, counting_tex_image);
    real_tex_sub_image = std::exchange(gl::TexSubImage2D, counting_tex_sub_image);
}

void print_ratios(const std::optional<bench::Ratios>& ratios) {
    if (ratios) {
        std::printf(" %9.2f %9.2f", ratios->min, ratios->median);
    } else {
        std::printf(" %9s %9s", "-", "-");
    }
}

int map_process(int width, int height, bool plain) {
    std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("quillmoor-bench-overworld-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);

    gl_window::Window screen = bench::open_window(width, height);
    count_gl_uploads();
    // The map plays its music; a silent device is enough.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "no audio: %s\n", SDL_GetError());
        gl_window::close(screen);
        return 1;
    }
    SDL_Window* window = screen.window;
    graphics::Resolution size{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    {
        ui::UI ui(size, size);
        board_renderer::BoardRenderer renderer(size, ui);
        shell::Catalogue catalogue = shell::build_catalogue();
        overworld::Overworld ow(ui, renderer, catalogue, size);
        ow.animation = overworld::anim::None{};  // past the title sequence
        ow.set_plain(plain);

        std::printf("window %d x %d, %s, %d samples, sRGB %s\n", width, height, plain ? "plain full redraw" : "kept scene",
                    screen.samples, screen.srgb ? "yes" : "no");
        std::printf("%-10s %-8s %9s %9s %9s %9s %8s %8s %8s %8s %6s\n", "map", "zoom", "idle min", "idle med", "pan min",
                    "pan med", "new/idle", "new/pan", "upl/idle", "gl/idle", "kept");
        // Where the camera rests for the idle frames; a block starts there, even after panning.
        glm::vec3 rest{};
        auto idle = [&](int frame) {
            if (frame == 0) ow.pan = ow.target_pan = rest;
            ow.render();
            ui.finish();
        };
        bool to_highest = true;
        std::function<void(int)> panning = [&](int) {
            if (ow.pan == ow.target_pan) {
                auto [lowest, highest] = ow.pan_bounds();
                glm::vec2 corner = to_highest ? highest : lowest;
                ow.target_pan = {corner.x, corner.y, 0.0f};
                to_highest = !to_highest;
            }
            ow.render();
            ui.finish();
        };
        for (bool all_finished : {false, true}) {
            if (all_finished) {
                for (overworld::LevelPoint& point : ow.levels) point.state = overworld::State::Finished;
            }
            for (bool closest : {false, true}) {
                auto [smallest, largest] = ow.zoom_minmax();
                ow.zoom = closest ? largest : smallest;
                // The camera rests where the game puts it: on the selected point, clamped.
                ow.pan = ow.target_pan = ow.levels[ow.selected].loc.as_vec3();
                ow.fix_camera();
                rest = ow.pan;
                bench::Measured m = bench::measure_rounds(window, idle, closest ? panning : nullptr,
                                                          [&] { return ow.counters().uploads; });
                // One more idle block to settle after panning, then one whose every frame
                // counts: GL uploads of any kind, and how many frames copied the kept picture.
                bench::run_block(window, idle);
                std::size_t uploads_before = gl_uploads, kept_before = ow.counters().kept_scenes;
                bench::run_block(window, idle);
                constexpr double BLOCK = bench::WARMUP + bench::FRAMES;
                double gl_per_frame = static_cast<double>(gl_uploads - uploads_before) / BLOCK;
                double kept_share = static_cast<double>(ow.counters().kept_scenes - kept_before) / BLOCK;

                std::printf("%-10s %-8s", all_finished ? "79 marks" : "fresh", closest ? "closest" : "farthest");
                print_ratios(m.idle);
                print_ratios(m.moving);
                std::printf(" %8.1f", m.idle.allocations_per_frame);
                if (m.moving) {
                    std::printf(" %8.1f", m.moving->allocations_per_frame);
                } else {
                    std::printf(" %8s", "-");
                }
                std::printf(" %8.2f %8.2f %6.2f\n", m.uploads_per_idle_frame, gl_per_frame, kept_share);
            }
        }
        std::printf("empty frame: %.2f ms\n", bench::empty_frame_ms(window));
    }
    audio::enabled::currently_playing().reset();
    Mix_CloseAudio();
    gl_window::close(screen);
    std::filesystem::remove_all(home);
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return bench::run_program(argc, argv, map_process); }
