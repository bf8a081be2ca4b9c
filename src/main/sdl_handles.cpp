#include "main/sdl_handles.hpp"

#include <SDL_mixer.h>

#include <string>

#include "audio/enabled.hpp"
#include "util/panic.hpp"

namespace quillmoor::shell {

void sdl_failure(std::string_view text, std::source_location where) {
    util::panic(std::string(text) + ": \"" + SDL_GetError() + "\"", where);
}

void sdl_error(std::source_location where) { util::panic(SDL_GetError(), where); }

Subsystem::Subsystem(std::uint32_t flags, std::string_view failure, std::source_location where) : flags_(flags) {
    int result = flags == 0 ? SDL_Init(0) : SDL_InitSubSystem(flags);
    if (result == 0) return;
    if (failure.empty()) sdl_error(where);
    sdl_failure(failure, where);
}

Subsystem::~Subsystem() {
    if (flags_ == 0) {
        SDL_Quit();
    } else {
        SDL_QuitSubSystem(flags_);
    }
}

// A mixer without OGG Vorbis is not fatal here: loading the first track is, with its own report.
Mixer::Mixer() : ogg_started_((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0) {}

Mixer::~Mixer() {
    audio::enabled::release();
    if (ogg_started_) Mix_Quit();
}

}  // namespace quillmoor::shell
