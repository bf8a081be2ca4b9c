#pragma once
// Boards written as text, the way the catalogue stores the boards of its own design.
//
// `rows` draws the board top row first (the top row is y = height - 1), one character per
// cell:
//   .  floor            #  wall             ~  water            %  wall standing in water
//   *  goal             @  goal on water    o  button           O  button on water
//   g  Grow egg         s  Shrink egg       G  Grow egg on a button
//   S  Shrink egg on water
// Each snake is "KIND X,Y STEPS": KIND is G (goal), B (boring) or W (water), followed by
// 2 for a double-headed snake; X,Y is the tail cell; STEPS walks to the head, one letter
// per cell: U (up, +y), D (down), L (left), R (right). "B2 5,3 DDL" is a double-headed
// boring snake (5,3) (5,2) (5,1) (4,1).
// The lists come out in reading order: top row first, left to right.
#include <string_view>
#include <vector>

#include "game/level.hpp"

namespace quillmoor::shell {

struct BoardText {
    std::string_view title;
    game::Setting setting;
    std::vector<std::string_view> rows;
    std::vector<std::string_view> snakes;
};

// The board the text describes. Malformed text is a fault of the built-in tables: fatal.
game::Level parse_board(const BoardText& text);

// One snake of the form above.
game::Snake parse_snake(std::string_view text);

}  // namespace quillmoor::shell
