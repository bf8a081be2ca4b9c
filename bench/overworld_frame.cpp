// Frame time of the overworld map at 1280 x 720 against an empty clear-and-swap frame
// measured in the same run: a fresh map (one marker) and a map with every point finished
// (79 markers, the most there are), at the farthest and at the closest zoom. Every map
// frame rebuilds and uploads the markers and the smoke and draws the 2048 x 2048 shadow
// map. Needs a display; run it as `tests/with-xvfb build/bench/bench_overworld_frame`.
// Its log goes to a temporary data folder, never to the player's.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "audio/currently_playing.hpp"
#include "board_renderer/board_renderer.hpp"
#include "gl_window.hpp"
#include "graphics/gl.hpp"
#include "main/catalogue.hpp"
#include "overworld/overworld.hpp"
#include "ui/ui.hpp"

namespace {

using namespace quillmoor;
namespace gl = graphics::gl;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int WARMUP = 5;
constexpr int FRAMES = 60;

double median_ms(SDL_Window* window, ui::UI& ui, const std::function<void()>& draw) {
    std::vector<double> times;
    for (int i = 0; i < WARMUP + FRAMES; ++i) {
        auto start = std::chrono::steady_clock::now();
        gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        ui.finish();
        SDL_GL_SwapWindow(window);
        gl::Finish();
        auto end = std::chrono::steady_clock::now();
        if (i >= WARMUP) times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::nth_element(times.begin(), times.begin() + FRAMES / 2, times.end());
    return times[FRAMES / 2];
}

}  // namespace

int main() {
    std::filesystem::path home = std::filesystem::temp_directory_path() / "quillmoor-bench-overworld";
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);

    gl_window::Window screen = gl_window::open({"Quillmoor bench", WIDTH, HEIGHT, 1, 0});
    if (screen.context == nullptr) {
        std::fprintf(stderr, "no GL window: %s\n", screen.error.c_str());
        gl_window::close(screen);
        return 1;
    }
    // The map plays its music; a silent device is enough.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "no audio: %s\n", SDL_GetError());
        gl_window::close(screen);
        return 1;
    }
    SDL_Window* window = screen.window;
    SDL_GL_SetSwapInterval(0);
    graphics::Resolution size{WIDTH, HEIGHT};
    {
        ui::UI ui(size, size);
        board_renderer::BoardRenderer renderer(size, ui);
        shell::Catalogue catalogue = shell::build_catalogue();
        overworld::Overworld ow(ui, renderer, catalogue, size);
        ow.animation = overworld::anim::None{};  // past the title sequence

        double empty = median_ms(window, ui, [] {});
        std::printf("empty clear-and-swap frame: %.3f ms\n", empty);
        std::printf("%-14s %-9s %10s %7s\n", "map", "zoom", "frame ms", "ratio");
        for (bool all_finished : {false, true}) {
            if (all_finished) {
                for (overworld::LevelPoint& point : ow.levels) point.state = overworld::State::Finished;
            }
            for (bool closest : {false, true}) {
                auto [smallest, largest] = ow.zoom_minmax();
                ow.zoom = closest ? largest : smallest;
                double ms = median_ms(window, ui, [&] { ow.render(); });
                std::printf("%-14s %-9s %10.3f %7.2f\n", all_finished ? "79 markers" : "fresh",
                            closest ? "closest" : "farthest", ms, ms / empty);
            }
        }
    }
    audio::enabled::currently_playing().reset();
    Mix_CloseAudio();
    gl_window::close(screen);
    std::filesystem::remove_all(home);
    return 0;
}
