// Renders catalogue boards at rest, as the player first sees them, to PNG files.
//
//   board_render OUT_DIR [ID ...]
//
// Every board of the catalogue when no id is given. Each board goes to OUT_DIR/ID.png at
// 1280 x 720. Exits with 1 when an id is unknown or a board draws (nearly) blank.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "board_renderer/board_renderer.hpp"
#include "gl_window.hpp"
#include "graphics/gl.hpp"
#include "main/catalogue.hpp"
#include "ui/ui.hpp"

namespace {

using namespace quillmoor;
namespace gl = graphics::gl;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

// A drawn board covers the window with floor, border and props: most pixels are lit and
// there are many distinct colours.
bool looks_drawn(const std::vector<std::uint8_t>& image) {
    std::size_t dark = 0;
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < image.size(); i += 4) {
        if (image[i] + image[i + 1] + image[i + 2] < 12) ++dark;
        if (colours.size() < 64) {
            colours.insert(static_cast<std::uint32_t>(image[i]) << 16 | static_cast<std::uint32_t>(image[i + 1]) << 8 |
                           image[i + 2]);
        }
    }
    return dark < image.size() / 4 / 2 && colours.size() >= 64;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [ID ...]\n", argv[0]);
        return 2;
    }
    std::filesystem::path out_dir = argv[1];
    std::filesystem::create_directories(out_dir);
    shell::Catalogue catalogue = shell::build_catalogue();
    std::vector<std::string> ids(argv + 2, argv + argc);
    if (ids.empty()) {
        for (const auto& entry : catalogue) ids.push_back(entry.id);
    }

    gl_window::Window window = gl_window::open({"Quillmoor boards", WIDTH, HEIGHT, 1, 4});
    if (window.context == nullptr) {
        std::fprintf(stderr, "no GL window: %s\n", window.error.c_str());
        gl_window::close(window);
        return 1;
    }
    board_renderer::Resolution drawable{static_cast<std::uint32_t>(window.width),
                                        static_cast<std::uint32_t>(window.height)};
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window.window, &pw, &ph);
    board_renderer::Resolution points{static_cast<std::uint32_t>(pw), static_cast<std::uint32_t>(ph)};

    ui::UI ui(points, drawable);
    board_renderer::BoardRenderer renderer(points, ui);

    int failures = 0;
    for (const auto& id : ids) {
        const game::Level* level = shell::find_level(catalogue, id);
        if (level == nullptr) {
            std::fprintf(stderr, "%s: no such board\n", id.c_str());
            ++failures;
            continue;
        }
        gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer.render(*level, {}, 1, false, std::nullopt);
        gl_window::Image image = gl_window::read_pixels(window.width, window.height);
        SDL_GL_SwapWindow(window.window);
        std::string path = (out_dir / (id + ".png")).string();
        if (!gl_window::write_png(path, image)) {
            std::fprintf(stderr, "%s: could not write %s\n", id.c_str(), path.c_str());
            ++failures;
        }
        if (!looks_drawn(image.rgba)) {
            std::fprintf(stderr, "%s (\"%s\"): the board looks blank\n", id.c_str(), level->title().c_str());
            ++failures;
        }
    }
    std::printf("%zu boards drawn, %d failures\n", ids.size(), failures);
    gl_window::close(window);
    return failures == 0 ? 0 : 1;
}
