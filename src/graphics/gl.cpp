#include "graphics/gl.hpp"

#include <SDL.h>

#include "util/panic.hpp"

namespace quillmoor::graphics {

namespace {

// A stand-in with the signature of the entry point it replaces.
template <typename F>
struct Unloaded;
template <typename R, typename... Args>
struct Unloaded<R (*)(Args...)> {
    static R call(Args...) { util::panic("gl function was not loaded"); }
};

}  // namespace

namespace gl {
#define QM_GL_DEFINE(name, upper) PFNGL##upper##PROC name = &Unloaded<PFNGL##upper##PROC>::call;
QM_GL_FUNCTIONS(QM_GL_DEFINE)
#undef QM_GL_DEFINE
}  // namespace gl

void load_gl() {
#define QM_GL_LOAD(name, upper)                                                       \
    if (void* found = SDL_GL_GetProcAddress("gl" #name); found != nullptr) {          \
        gl::name = reinterpret_cast<PFNGL##upper##PROC>(found);                       \
    }
    QM_GL_FUNCTIONS(QM_GL_LOAD)
#undef QM_GL_LOAD
}

}  // namespace quillmoor::graphics
