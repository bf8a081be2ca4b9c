#pragma once
// Owners of what start-up takes from SDL and the mixer. The shell keeps them as locals in
// start-up order, so that C++ releases them in exactly the reverse order at the end of the run.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <source_location>
#include <string_view>

namespace quillmoor::shell {

// Fatal: `text`, then ": " and SDL's error text in double quotes. The report names the caller.
[[noreturn]] void sdl_failure(std::string_view text, std::source_location where = std::source_location::current());
// Fatal with SDL's error text alone.
[[noreturn]] void sdl_error(std::source_location where = std::source_location::current());

// SDL itself (no subsystem) when `flags` is 0, else one subsystem; shut down when released.
class Subsystem {
public:
    // Fatal with `failure` when SDL refuses; with SDL's error text alone when `failure` is empty.
    Subsystem(std::uint32_t flags, std::string_view failure,
              std::source_location where = std::source_location::current());
    ~Subsystem();
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;

private:
    std::uint32_t flags_;
};

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using Window = std::unique_ptr<SDL_Window, WindowDeleter>;

struct ContextDeleter {
    void operator()(void* context) const { SDL_GL_DeleteContext(context); }
};
using GlContext = std::unique_ptr<void, ContextDeleter>;

// The mixer's OGG Vorbis support, and with it the mixer's process-wide sound data: when
// released it frees the music and the decoded effects while the mixer still runs, so that
// no static destructor reaches into the mixer after SDL is gone, and then shuts the mixer
// down if its start succeeded.
class Mixer {
public:
    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

private:
    bool ogg_started_;
};

}  // namespace quillmoor::shell
