// Loaded into a program that draws through SDL (the real game, or the empty-window
// process) with LD_PRELOAD by bench_startup: it takes the program's SDL_GL_CreateContext
// and SDL_GL_SwapWindow, notes when the GL context was made and when the first frame had
// been shown, with the drawable's size, and after FRAMES frames writes those and the
// process's peak resident memory to standard error as one line, then ends the process
// at once.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int FRAMES = 120;

int frames = 0;
long long context_ns = 0;
long long first_frame_ns = 0;
int width = 0;
int height = 0;

long long monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

unsigned long peak_resident_kib() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return 0;
    unsigned long kib = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtoul(line + 6, nullptr, 10);
    }
    std::fclose(status);
    return kib;
}

}  // namespace

extern "C" SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
    using Create = SDL_GLContext (*)(SDL_Window*);
    static Create real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "SDL_GL_CreateContext"));
    SDL_GLContext context = real(window);
    // A refused request is asked again with less; the one that succeeds counts.
    if (context != nullptr) context_ns = monotonic_ns();
    return context;
}

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    real(window);
    if (++frames == 1) {
        first_frame_ns = monotonic_ns();
        SDL_GL_GetDrawableSize(window, &width, &height);
    }
    if (frames == FRAMES) {
        std::fprintf(stderr,
                     "first frame: %lld ns, context: %lld ns, drawable %d x %d, peak resident after %d frames: %lu KiB\n",
                     first_frame_ns, context_ns, width, height, FRAMES, peak_resident_kib());
        std::fflush(stderr);
        _exit(0);
    }
}
