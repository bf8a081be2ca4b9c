#pragma once
// The boards of the catalogue that are written cell by cell, their lists in a fixed order.
#include <string_view>
#include <utility>
#include <vector>

#include "game/level.hpp"

namespace quillmoor::shell {

// (level id, board) of every board written cell by cell.
std::vector<std::pair<std::string_view, game::Level>> given_boards();

}  // namespace quillmoor::shell
