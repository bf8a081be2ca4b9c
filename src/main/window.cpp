/*
 * Builds the window and its OpenGL context in steps that depend on each other: attributes first,
 * because SDL reads them when it creates a window or context, then the window, then a context on
 * it, and last the log lines that query that context. Window and context creation share one
 * pattern: a lambda makes one try and stores the result in an owning handle, and run_attempts
 * receives it with the attribute setter and the logger. If that yields nothing, start-up ends with
 * SDL's error text.
 */
#include "main/window.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <variant>

#include "graphics/png.hpp"
#include "util/embedded.hpp"
#include "util/log.hpp"
#include "util/panic.hpp"

namespace quillmoor::shell {

namespace {

void say(std::string_view line) { util::log(util::Level::Info, line); }

void set_window_icon(SDL_Window* window) {
    std::variant<graphics::PngImage, std::string> decoded = graphics::decode_png(util::embedded("images/window_icon.png"));
    if (const std::string* error = std::get_if<std::string>(&decoded)) util::panic("Couldn't decode window icon: " + *error);
    graphics::PngImage& icon = std::get<graphics::PngImage>(decoded);
    // The surface made from these pixels borrows them instead of copying, so the decoded image
    // must outlive it. Four bytes per pixel with no row padding give the pitch of 4 * width.
    int width = static_cast<int>(icon.width);
    // ABGR8888 is, byte by byte in memory, R, G, B, A: the decoder's order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), width, static_cast<int>(icon.height),
                                                              32, 4 * width, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) sdl_error();
    SDL_SetWindowIcon(window, surface);
    // Freeing it here is fine for the window, since SDL keeps its own copy of the icon.
    SDL_FreeSurface(surface);
}

}  // namespace

void set_gl_attribute(const AttributeChange& change) {
    if (SDL_GL_SetAttribute(change.attribute, change.value) != 0) {
        util::panic("couldn't set attribute " + std::string(change.name) + ": " + SDL_GetError());
    }
}

void set_start_attributes() {
    for (const AttributeChange& change : START_ATTRIBUTES) set_gl_attribute(change);
}

bool unwanted_unseen_driver(std::string_view driver, const char* requested) {
    if (driver != "offscreen" && driver != "dummy") return false;
    // SDL's own matching: whole names between commas, in any case.
    auto same = [](std::string_view a, std::string_view b) {
        return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
    };
    // An unset hint becomes an empty list, so the loop is skipped and the unseen driver counts as
    // unwanted.
    std::string_view names = requested != nullptr ? requested : "";
    while (!names.empty()) {
        // The last name has no comma after it; find then gives npos, which min cuts to the
        // remaining length. For driver "dummy" and "x11,Dummy", the first pass compares "x11" and
        // drops four characters, the second compares "Dummy" and returns false.
        std::size_t comma = std::min(names.find(','), names.size());
        if (same(names.substr(0, comma), driver)) return false;
        names.remove_prefix(std::min(comma + 1, names.size()));
    }
    return true;
}

void require_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || !unwanted_unseen_driver(driver, SDL_GetHint(SDL_HINT_VIDEODRIVER))) return;
    util::refuse("Couldn't open a window: no display (SDL found none and chose its video driver \"" +
                 std::string(driver) + "\"; DISPLAY must name a running X server)");
}

graphics::Resolution first_window_size(int display_width, int display_height) {
    // Each side is clamped alone, so 3440 × 1000 gives 1920 × 1000. The lower bound keeps a
    // negative size from wrapping to a huge unsigned one.
    return {static_cast<std::uint32_t>(std::clamp(display_width, 0, 1920)),
            static_cast<std::uint32_t>(std::clamp(display_height, 0, 1080))};
}

Window create_window() {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0) sdl_error();
    graphics::Resolution size = first_window_size(bounds.w, bounds.h);
    Window window;
    auto attempt = [&] {
        // A failed try leaves the handle null, which is what the result below reports.
        window.reset(SDL_CreateWindow("Quillmoor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                      static_cast<int>(size[0]), static_cast<int>(size[1]),
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        return window != nullptr;
    };
    if (!run_attempts(WINDOW_ATTEMPTS, set_gl_attribute, attempt, say)) sdl_failure("Couldn't build window");
    SDL_SetWindowMinimumSize(window.get(), 400, 400);
    set_window_icon(window.get());
    return window;
}

GlContext create_gl_context(SDL_Window* window) {
    GlContext context;
    auto attempt = [&] {
        context.reset(SDL_GL_CreateContext(window));
        return context != nullptr;
    };
    if (!run_attempts(CONTEXT_ATTEMPTS, set_gl_attribute, attempt, say)) sdl_failure("Couldn't get GL context");
    // Loading and calling GL functions later needs a context current on this thread.
    if (SDL_GL_MakeCurrent(window, context.get()) != 0) sdl_failure("Couldn't make GL context current");
    return context;
}

std::string profile_name(int mask) {
    // The whole mask is compared, so 0 or a combination of bits is logged as a number, such as
    // "Unknown(0)".
    switch (mask) {
        case SDL_GL_CONTEXT_PROFILE_CORE:
            return "Core";
        case SDL_GL_CONTEXT_PROFILE_COMPATIBILITY:
            return "Compatibility";
        case SDL_GL_CONTEXT_PROFILE_ES:
            return "GLES";
        default:
            return "Unknown(" + std::to_string(mask) + ")";
    }
}

std::string gl_report(int major, int minor, int mask) {
    return "OpenGL (" + std::to_string(major) + ", " + std::to_string(minor) + ") " + profile_name(mask);
}

void log_context() {
    int major = 0, minor = 0, mask = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &mask);
    say(gl_report(major, minor, mask));
    const char* driver = SDL_GetCurrentVideoDriver();
    // A std::string must not be built from a null pointer, hence the empty text when no driver is
    // active.
    say(std::string("Video driver: ") + (driver != nullptr ? driver : ""));
}

}  // namespace quillmoor::shell
