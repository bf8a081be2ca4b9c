#pragma once
// The game window and its OpenGL context, asked for the way start-up asks: the most the
// game would like first, then less (attempts.hpp).
#include <string>
#include <string_view>

#include "graphics/state.hpp"
#include "main/attempts.hpp"
#include "main/sdl_handles.hpp"

namespace quillmoor::shell {

// Sets one GL attribute; SDL refusing it is fatal.
void set_gl_attribute(const AttributeChange& change);
// Sets START_ATTRIBUTES, in order.
void set_start_attributes();

// The window's size on a display of this size: the display's, at most 1920 × 1080.
graphics::Resolution first_window_size(int display_width, int display_height);

// Whether `driver`, the video driver SDL chose, shows nothing ("offscreen", "dummy") while
// SDL_VIDEODRIVER (`requested`, a comma-separated list, or null when unset) does not name it:
// SDL's way out when it finds no display, never what a player starting the game wants.
bool unwanted_unseen_driver(std::string_view driver, const char* requested);
// Refuses the start, "Couldn't open a window: no display", when SDL's video driver is such a
// one: a game running unseen would hold the data folder and keep every later start out.
void require_display();

// "Quillmoor", resizable and high-DPI, sized for display 0, at least 400 × 400, with the
// embedded icon. A refused window is asked for once more without multisampling and sRGB.
Window create_window();

// The context through the attempts of CONTEXT_ATTEMPTS, made current on `window`.
GlContext create_gl_context(SDL_Window* window);

// The name a context profile mask is logged by: "Core", "Compatibility", "GLES" or "Unknown(N)".
std::string profile_name(int mask);
// "OpenGL (3, 1) Core".
std::string gl_report(int major, int minor, int mask);

// Logs the version and profile SDL holds for the context it made, and the video driver.
void log_context();

}  // namespace quillmoor::shell
