#pragma once
// The widgets' view of an SDL event: left button down or up, motion, or anything else.
#include <SDL_events.h>

#include "ui/widgets.hpp"

namespace quillmoor::ui {

PointerEvent pointer_event(const SDL_Event& event);

}  // namespace quillmoor::ui
