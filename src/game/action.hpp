#pragma once
// What a key, button or stick asks of the board: undo or one step.
#include <cstdint>

#include "util/vec2.hpp"

namespace quillmoor::game {

enum class Action : std::uint8_t { Undo = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

// The step of a direction (board y grows upward); Undo has none.
constexpr util::Vec2 action_step(Action action) {
    switch (action) {
        case Action::Left: return {-1, 0};
        case Action::Right: return {1, 0};
        case Action::Up: return {0, 1};
        case Action::Down: return {0, -1};
        case Action::Undo: break;
    }
    return {0, 0};
}

}  // namespace quillmoor::game
