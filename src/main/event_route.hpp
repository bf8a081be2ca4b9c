#pragma once
// What the main loop does with one event before (or instead of) handing it to the
// overworld: the few events that concern the whole application stop at the shell.
#include <SDL_events.h>

#include <cstdint>
#include <optional>

#include "input/method.hpp"

namespace quillmoor::shell {

enum class Route : std::uint8_t {
    Quit,       // the loop ends after this pass
    KeyRepeat,  // a held key's repeat: the play controller repeats held keys itself
    Resize,     // both size cells and the GL layer's drawable size are refreshed
    Minimise,   // drawing and music stop
    Restore,    // drawing and (unless muted) music go on
    Overworld,  // everything else goes on to the overworld
};

struct Routing {
    Route route;
    std::optional<input::Method> method;  // the input method the event makes the most recent
};

Routing route(const SDL_Event& event);

}  // namespace quillmoor::shell
