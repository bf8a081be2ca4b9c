#pragma once
// The boards of the catalogue written as text (see board_text.hpp).
#include <string_view>
#include <utility>
#include <vector>

#include "main/board_text.hpp"

namespace quillmoor::shell {

// (level id, board text) of every board written as text.
const std::vector<std::pair<std::string_view, BoardText>>& designed_boards();

}  // namespace quillmoor::shell
