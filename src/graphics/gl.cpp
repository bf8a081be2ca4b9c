#include "graphics/gl.hpp"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>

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

// Mesa unloads its driver when its display closes, before the leak check at exit, and
// what the driver keeps would then have no module to be named by. Held until the process
// ends (soon after, anyway), the sanitized runs tell those blocks from the game's own
// (tests/lsan.supp).
void keep_driver_loaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
            std::string_view name = info->dlpi_name;
            if (name.find("/dri/") != std::string_view::npos) {
                static_cast<std::vector<std::string>*>(found)->emplace_back(name);
            }
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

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
    keep_driver_loaded();
}

}  // namespace quillmoor::graphics
