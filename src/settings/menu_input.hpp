#pragma once
// How the menu's pages read one input event: keys against the key map, controller
// buttons, the left stick against its latch, and the main page's focus arithmetic.
#include <SDL_events.h>

#include <cstdint>
#include <optional>

#include "settings/menu.hpp"

namespace quillmoor::settings {

// A stick value at or beyond this pushes; one within RELEASE of the centre lets go.
inline constexpr std::int32_t STICK_PUSH = 16384;
inline constexpr std::int32_t STICK_RELEASE = 16382;

inline bool key_down(const SDL_Event* event, std::int32_t code) {
    return event != nullptr && event->type == SDL_KEYDOWN && event->key.keysym.sym == code;
}

inline bool key_down(const SDL_Event* event, std::int32_t code, std::int32_t other) {
    return key_down(event, code) || key_down(event, other);
}

inline bool controller_down(const SDL_Event* event, SDL_GameControllerButton button) {
    return event != nullptr && event->type == SDL_CONTROLLERBUTTONDOWN && event->cbutton.button == button;
}

// The direction the left stick is pushed in by this event while the latch is empty; none
// for other events, smaller values and a held latch. Leaves the latch alone.
std::optional<AnalogDirection> stick_push(const std::optional<AnalogDirection>& latch, const SDL_Event* event);

// Lets go of the latch when this event brings the latch's own axis back near the centre.
void stick_release(std::optional<AnalogDirection>& latch, const SDL_Event* event);

// The main page's focus moved by one item, wrapping; from no focus down starts at the
// first item and up at the last.
std::uint8_t focus_down(std::optional<std::uint8_t> focus);
std::uint8_t focus_up(std::optional<std::uint8_t> focus);

}  // namespace quillmoor::settings
