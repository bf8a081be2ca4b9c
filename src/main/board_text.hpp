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
// Reading checks the form only; whether the board can be played is board_check.hpp's.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/level.hpp"

namespace quillmoor::shell {

struct BoardText {
    std::string_view title;
    game::Setting setting;
    std::vector<std::string_view> rows;
    std::vector<std::string_view> snakes;
};

// The board the text describes, or what is wrong with the text.
std::variant<game::Level, std::string> read_board(const BoardText& text);

// One snake of the form above, or what is wrong with it.
std::variant<game::Snake, std::string> read_snake(std::string_view text);

// As `read_board` and `read_snake`, for the built-in tables: malformed text is fatal.
game::Level parse_board(const BoardText& text);
game::Snake parse_snake(std::string_view text);

// The rows and snakes of a board's text.
struct BoardLines {
    std::vector<std::string> rows;
    std::vector<std::string> snakes;
};

// The text that reads back as `level` (with its lists in reading order). None when the
// form cannot say it: a cell off the board, one listed twice, a cell holding what no letter
// stands for (an egg on a wall, say), a vanished snake or a route that is not a walk.
std::optional<BoardLines> write_board(const game::Level& level);

}  // namespace quillmoor::shell
