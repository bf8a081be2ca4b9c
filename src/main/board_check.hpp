#pragma once
// What a board must be to be played: its cells on the board, its snakes whole, apart and
// on open ground, one goal snake. The move rules rely on this (a snake of one cell has no
// neck; a cell off the board or a size past the coordinates' range breaks their bounds),
// and the catalogue holds every built-in board to it at start-up.
#include <optional>
#include <string>
#include <string_view>

#include "game/level.hpp"

namespace quillmoor::shell {

// Why `level` cannot be a starting board, or nothing when it can.
std::optional<std::string> board_fault(const game::Level& level);

// Why the snakes of any board state, starting or played, are broken, or nothing: each route
// that has not vanished has 2 cells or more, each a neighbour of the one before, on the
// board, on no wall, on no water unless the snake swims, and shares no cell.
std::optional<std::string> snakes_fault(const game::Level& level);

// Stops the game when built-in board `id` is broken, naming the board and the fault.
void require_sound_board(std::string_view id, const game::Level& level);

}  // namespace quillmoor::shell
