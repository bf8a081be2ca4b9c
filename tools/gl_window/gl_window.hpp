#pragma once
// A window with a current GL context for the programs that draw outside the game (the
// render tools, the benchmarks, the GL tests): the context is taken over the way start-up
// does it, and what it drew can be read back and written to a PNG file.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quillmoor::gl_window {

struct Request {
    const char* title = "Quillmoor";
    int width = 256;
    int height = 256;
    int minor_version = 1;  // of a 3.x core profile: the game asks for 3.1
    int samples = 0;        // multisampling, given up when the display has none
};

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int width = 0;  // drawable size in pixels
    int height = 0;
    bool srgb = false;  // whether the window's framebuffer encodes sRGB
    int samples = 0;    // its multisampling, 0 for none
    std::string error;  // why there is no context, when there is none
};

// Starts SDL's video, opens the window (8-bit RGBA, 24-bit depth, sRGB where the display
// offers it) and takes over its context: entry points, global state, the window's
// framebuffer, the drawable resolution and a full viewport. Without a context, `context`
// is null and `error` says why; `close` is still safe.
Window open(const Request& request);
// Deletes the context and the window, and quits SDL.
void close(Window& window);

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first

    std::array<std::uint8_t, 4> at(int x, int y) const {  // y from the top
        std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// The pixels of the bound read framebuffer, turned so that the top row comes first.
Image read_pixels(int width, int height);
bool write_png(const std::string& path, const Image& image);

}  // namespace quillmoor::gl_window
