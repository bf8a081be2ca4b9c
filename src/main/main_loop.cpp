/*
 * Carries out the steps of a pass that do not depend on the screen's type; the templates in the
 * header call them in order. `handle_event` changes the `LoopState` that decides whether the loop
 * runs and draws, while `show_frame` and `pace` measure against its `prev`, which `pace` alone
 * moves on.
 */
#include "main/main_loop.hpp"

#include <string>

#include "audio/enabled.hpp"
#include "audio/mute.hpp"
#include "graphics/gl.hpp"
#include "input/method.hpp"
#include "main/event_route.hpp"
#include "main/frame_pacing.hpp"
#include "util/log.hpp"

namespace quillmoor::shell {

namespace gl = graphics::gl;

namespace {

graphics::Resolution unsigned_size(int width, int height) {
    return {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
}

// Both cells and the GL layer's copy, before the next frame draws at the new size.
void refresh_sizes(const Frame& frame) {
    // `frame` is const but holds references, so the writes below reach the caller's own size
    // variables.
    graphics::Resolution drawable = drawable_size(frame.window);
    graphics::set_drawable_resolution(drawable);
    frame.resolution = window_size(frame.window);
    frame.drawable_resolution = drawable;
}

}  // namespace

graphics::Resolution window_size(SDL_Window* window) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return unsigned_size(width, height);
}

graphics::Resolution drawable_size(SDL_Window* window) {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return unsigned_size(width, height);
}

MousePosition sample_mouse() {
    MousePosition mouse{};
    SDL_GetMouseState(&mouse[0], &mouse[1]);
    return mouse;
}

bool handle_event(const SDL_Event& event, const Frame& frame, LoopState& state) {
    Routing routing = route(event);
    // Done before the switch, so that events which stop here count too: a held key's repeat still
    // marks the keyboard as most recent.
    if (routing.method) input::set_most_recent(*routing.method);
    switch (routing.route) {
        case Route::Quit:
            state.running = false;
            return false;
        case Route::KeyRepeat:
            return false;
        case Route::Resize:
            refresh_sizes(frame);
            return false;
        case Route::Minimise:
            util::log(util::Level::Info, "Paused!");
            audio::enabled::pause_music();
            state.paused = true;
            return false;
        case Route::Restore:
            util::log(util::Level::Info, "Unpaused!");
            // Music muted by the player must stay silent when the window comes back.
            if (!audio::get_muted()) audio::enabled::resume_music();
            state.paused = false;
            return false;
        case Route::Overworld:
            return true;
    }
    return true;
}

void clear_frame() {
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::ClearDepth(1.0);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void show_frame(SDL_Window* window, std::uint32_t prev) {
    // Measured before the swap, so time spent waiting in the swap is not reported. With `prev`
    // 1000, tick 1018 is on time and tick 1019 logs 19.
    if (std::optional<std::uint32_t> missed = missed_target(prev, SDL_GetTicks())) {
        util::log(util::Level::Debug, "Missed target: " + std::to_string(*missed));
    }
    SDL_GL_SwapWindow(window);
}

void pace(LoopState& state) {
    // With `prev` 1000 and the clock at 1009, this sleeps 7 ms. It runs while minimised too, where
    // it alone keeps the loop from spinning.
    std::uint32_t wait = sleep_time(state.prev, SDL_GetTicks());
    if (wait > 0) SDL_Delay(wait);
    // Read again after the sleep, so an overlong sleep is not charged to the next frame.
    state.prev = SDL_GetTicks();
}

}  // namespace quillmoor::shell
