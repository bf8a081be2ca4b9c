#pragma once
// The seven snake skins: which one a snake wears, the colour of each body triangle and
// the eye colours.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "env_rendering/setting.hpp"
#include "game/snake.hpp"
#include "snake_rendering/vertex.hpp"

namespace quillmoor::snake_rendering {

enum class Color : std::uint8_t {
    Milk = 0,
    White = 1,
    Rattle = 2,
    GreyBandedKing = 3,
    Coral = 4,
    Cottonmouth = 5,
    Gradder = 6,
};

// The skin outside "Reunion": goal snakes are rattlesnakes, water snakes cottonmouths,
// ordinary snakes follow the board's setting.
Color snake_color(game::SnakeKind kind, env_rendering::Setting setting);

// The skin of the snake at that place in the list of "Reunion".
Color reunion_color(std::size_t snake_index);

// A point's place around the tube counted from the snake's right side, with the half
// step each rib turns taken out.
inline std::size_t norm_point(std::size_t segment, std::size_t point) { return (point + segment / 2) % 12; }

// The colour of one body triangle between ribs `segment` and `segment` + 1 at tube
// point `joint`: the first triangle of the quad (`forward`) or the second. `length` is
// the snake's number of ribs.
Rgb color(Color skin, std::size_t segment, std::size_t joint, bool forward, std::size_t length, bool double_headed);

// (outer, inner)
std::pair<Rgb, Rgb> eye_color(Color skin);

}  // namespace quillmoor::snake_rendering
