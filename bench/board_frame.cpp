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
#include <cstdio>
#include <string>
#include <vector>

#include "board_renderer/board_renderer.hpp"
#include "frame_bench.hpp"
#include "main/catalogue.hpp"
#include "ui/ui.hpp"

namespace {

using namespace quillmoor;
namespace anim = snake_rendering::anim;

const char* setting_name(env_rendering::Setting s) {
    const char* names[] = {"desert", "forest", "marsh", "nuclear", "concrete"};
    return names[static_cast<int>(s)];
}

struct Subject {
    std::string setting;
    const game::Level* level;
};

int boards_process(int width, int height, bool plain) {
    gl_window::Window screen = bench::open_window(width, height);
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
        bench::Measured m =
            bench::measure_rounds(window, idle, moving, [&] { return renderer.counters().uploads; });
        std::printf("%-9s %-24.24s %9.2f %9.2f %9.2f %9.2f %8.1f %8.1f %8.2f\n", subject.setting.c_str(),
                    level.title().c_str(), m.idle.min, m.idle.median, m.moving->min, m.moving->median,
                    m.idle.allocations_per_frame, m.moving->allocations_per_frame, m.uploads_per_idle_frame);
    }
    std::printf("empty frame: %.2f ms\n", bench::empty_frame_ms(window));
    gl_window::close(screen);
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return bench::run_program(argc, argv, boards_process); }
