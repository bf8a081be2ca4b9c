/*
 * Reduces an SDL event to the pointer event the widgets read, keeping SDL's coordinates unchanged.
 */
#include "ui/pointer_event.hpp"

namespace quillmoor::ui {

PointerEvent pointer_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other buttons end up at the default event below, like event types not handled here.
            if (event.button.button != SDL_BUTTON_LEFT) break;
            return {event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::LeftDown : PointerEvent::Kind::LeftUp,
                    event.button.x, event.button.y};
        case SDL_MOUSEMOTION:
            return {PointerEvent::Kind::Motion, event.motion.x, event.motion.y};
        default:
            break;
    }
    return {};
}

}  // namespace quillmoor::ui
