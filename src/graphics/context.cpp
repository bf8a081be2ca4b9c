/*
 * Prepares the graphics layer for the GL context that is current on the calling thread, starting
 * from the attributes SDL reports for it.
 */
#include "graphics/context.hpp"

#include <SDL.h>

#include <cstdint>

#include "graphics/gl.hpp"
#include "graphics/state.hpp"
#include "graphics/version.hpp"

namespace quillmoor::graphics {

void adopt_current_context() {
    int mask = 0, major = 0, minor = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &mask);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    store_gl_version(mask, static_cast<std::uint8_t>(major), static_cast<std::uint8_t>(minor));
    load_gl();
    // Must follow `load_gl()`: until then every `gl::` pointer is a stub that panics when called.
    set_defaults();
    set_system_fbo();
}

}  // namespace quillmoor::graphics
