#pragma once
// The four directions as the key map, the D-pad and the left stick give them, shared by the
// board and the overworld map. Each names the directions in its own `Action` enum, which
// must have `Up`, `Down`, `Left` and `Right`.
//
// Contents: STICK_PUSHED · direction_key · dpad_direction
#include <SDL_gamecontroller.h>

#include <cstdint>
#include <optional>

#include "settings/keymap.hpp"

namespace quillmoor::input {

// The left stick (and a trigger) counts as pushed from this value on, either way.
inline constexpr std::int32_t STICK_PUSHED = 22932;

// The direction a key is bound to, first match in key map order, for its press and its
// release alike.
template <typename Action>
std::optional<Action> direction_key(std::int32_t k, const settings::Keymap& keys) {
    if (k == keys.up || k == keys.up2) return Action::Up;
    if (k == keys.down || k == keys.down2) return Action::Down;
    if (k == keys.left || k == keys.left2) return Action::Left;
    if (k == keys.right || k == keys.right2) return Action::Right;
    return std::nullopt;
}

template <typename Action>
std::optional<Action> dpad_direction(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Action::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Action::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Action::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Action::Right;
        default: return std::nullopt;
    }
}

}  // namespace quillmoor::input
