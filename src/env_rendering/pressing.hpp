#pragma once
// How far a pressure button is pushed down in the frame being drawn.
#include "game/level.hpp"
#include "snake_rendering/animation.hpp"

namespace quillmoor::env_rendering {

// 0.0 is up, 1.0 fully down. An egg or a snake on the button holds it down; a snake
// arriving on it or leaving it moves it with the running `Movement` animation.
float pressing(util::Vec2 button, const game::Level& level, const snake_rendering::Animation& animation);

}  // namespace quillmoor::env_rendering
