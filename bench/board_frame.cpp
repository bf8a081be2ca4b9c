// Frame time of the board renderer at 1280 x 720, one board of each setting, idle (all
// geometry cached) and animating (moving geometry and shadow map rebuilt every frame),
// against an empty clear-and-swap frame measured in the same run. Needs a display; run it
// as `tests/with-xvfb build/bench/bench_board_frame`.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "board_renderer/board_renderer.hpp"
#include "gl_window.hpp"
#include "graphics/gl.hpp"
#include "main/catalogue.hpp"
#include "ui/ui.hpp"

namespace {

using namespace quillmoor;
namespace gl = graphics::gl;
namespace anim = snake_rendering::anim;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int WARMUP = 5;
constexpr int FRAMES = 60;

double median_ms(SDL_Window* window, const std::function<void(int)>& draw) {
    std::vector<double> times;
    for (int i = 0; i < WARMUP + FRAMES; ++i) {
        auto start = std::chrono::steady_clock::now();
        gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw(i);
        SDL_GL_SwapWindow(window);
        gl::Finish();
        auto end = std::chrono::steady_clock::now();
        if (i >= WARMUP) times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::nth_element(times.begin(), times.begin() + FRAMES / 2, times.end());
    return times[FRAMES / 2];
}

const char* setting_name(env_rendering::Setting s) {
    const char* names[] = {"desert", "forest", "marsh", "nuclear", "concrete"};
    return names[static_cast<int>(s)];
}

}  // namespace

int main() {
    gl_window::Window screen = gl_window::open({"Quillmoor bench", WIDTH, HEIGHT, 1, 0});
    if (screen.context == nullptr) {
        std::fprintf(stderr, "no GL window: %s\n", screen.error.c_str());
        gl_window::close(screen);
        return 1;
    }
    SDL_Window* window = screen.window;
    SDL_GL_SetSwapInterval(0);
    board_renderer::Resolution size{WIDTH, HEIGHT};
    ui::UI ui(size, size);
    board_renderer::BoardRenderer renderer(size, ui);
    shell::Catalogue catalogue = shell::build_catalogue();

    double empty = median_ms(window, [](int) {});
    std::printf("empty clear-and-swap frame: %.3f ms\n", empty);
    std::printf("%-9s %-28s %10s %7s %12s %7s\n", "setting", "board", "idle ms", "ratio", "animating ms", "ratio");
    for (int s = 0; s < 5; ++s) {
        auto setting = static_cast<env_rendering::Setting>(s);
        auto entry = std::find_if(catalogue.begin(), catalogue.end(), [&](const shell::CatalogueEntry& e) {
            // "Reunion" mixes every setting; any other board shows one.
            return e.level.setting == setting && e.level.title() != "Reunion" && !e.level.snakes.empty() &&
                   e.level.snakes[0].route.size() >= 2;
        });
        if (entry == catalogue.end()) continue;
        const game::Level& level = entry->level;
        board_renderer::Selection first{0, false};
        double idle = median_ms(window, [&](int) { renderer.render(level, {}, 1, false, first); });
        // The first snake replays a step of its head, the tail coming from beyond its end.
        const auto& route = level.snakes[0].route;
        util::Vec2 before_tail = route[0] - (route[1] - route[0]);
        double moving = median_ms(window, [&](int i) {
            float t = -1.0f + 0.1f * static_cast<float>(i % 10);
            snake_rendering::Animation step = anim::Movement{0, snake_rendering::MovementRecord{t, before_tail, {}}};
            renderer.render(level, step, 2, false, first);
        });
        std::printf("%-9s %-28s %10.3f %7.2f %12.3f %7.2f\n", setting_name(setting), level.title().c_str(), idle,
                    idle / empty, moving, moving / empty);
    }
    gl_window::close(screen);
    return 0;
}
