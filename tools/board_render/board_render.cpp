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

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "board_renderer/board_renderer.hpp"
#include "graphics/context.hpp"
#include "graphics/gl.hpp"
#include "graphics/state.hpp"
#include "graphics/version.hpp"
#include "main/catalogue.hpp"
#include "ui/ui.hpp"

namespace {

using namespace quillmoor;
namespace gl = graphics::gl;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

SDL_Window* open_window() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 1);
    SDL_Window* window = SDL_CreateWindow("Quillmoor boards", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WIDTH,
                                          HEIGHT, SDL_WINDOW_OPENGL);
    if (window != nullptr) return window;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);
    return SDL_CreateWindow("Quillmoor boards", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WIDTH, HEIGHT,
                            SDL_WINDOW_OPENGL);
}

// The window's pixels, top row first.
std::vector<std::uint8_t> read_frame(int width, int height) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width * height) * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::vector<std::uint8_t> image(rows.size());
    std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * stride),
                    stride, image.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride));
    }
    return image;
}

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

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = open_window();
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "no GL window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_MakeCurrent(window, context);
    graphics::adopt_current_context();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    board_renderer::Resolution drawable{static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)};
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window, &pw, &ph);
    board_renderer::Resolution points{static_cast<std::uint32_t>(pw), static_cast<std::uint32_t>(ph)};
    graphics::set_drawable_resolution(drawable);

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
        std::vector<std::uint8_t> image = read_frame(w, h);
        SDL_GL_SwapWindow(window);
        std::string path = (out_dir / (id + ".png")).string();
        if (stbi_write_png(path.c_str(), w, h, 4, image.data(), w * 4) == 0) {
            std::fprintf(stderr, "%s: could not write %s\n", id.c_str(), path.c_str());
            ++failures;
        }
        if (!looks_drawn(image)) {
            std::fprintf(stderr, "%s (\"%s\"): the board looks blank\n", id.c_str(), level->title().c_str());
            ++failures;
        }
    }
    std::printf("%zu boards drawn, %d failures\n", ids.size(), failures);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
