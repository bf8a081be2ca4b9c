/*
 * Sorts an SDL event by type into a `Route` and, for a key, mouse button or controller button
 * going down, the input method used. It is a pure function: it changes no state and leaves acting
 * on the answer to the caller.
 */
#include "main/event_route.hpp"

namespace quillmoor::shell {

Routing route(const SDL_Event& event) {
    using input::Method;
    switch (event.type) {
        case SDL_QUIT:
            return {Route::Quit, std::nullopt};
        case SDL_KEYDOWN:
            // A repeat still names the keyboard as its method; only its route differs from a fresh
            // press.
            return {event.key.repeat != 0 ? Route::KeyRepeat : Route::Overworld, Method::Keyboard};
        case SDL_MOUSEBUTTONDOWN:
            return {Route::Overworld, Method::Mouse};
        case SDL_CONTROLLERBUTTONDOWN:
            return {Route::Overworld, Method::Controller};
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_RESIZED:
                    return {Route::Resize, std::nullopt};
                case SDL_WINDOWEVENT_MINIMIZED:
                    return {Route::Minimise, std::nullopt};
                case SDL_WINDOWEVENT_RESTORED:
                    return {Route::Restore, std::nullopt};
                default:
                    // Focus changes, moves and other window events pass on without touching the
                    // input method.
                    return {Route::Overworld, std::nullopt};
            }
        default:
            return {Route::Overworld, std::nullopt};
    }
}

}  // namespace quillmoor::shell
