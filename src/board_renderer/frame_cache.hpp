#pragma once
// What the board renderer may reuse from the previous frame. The static geometry (floor,
// props, goal, border) and the projections depend on the window size and the board; the
// moving geometry (snakes, eggs, buttons, gate) and the shadow map on the board state and
// its animation.
#include <cstddef>
#include <string>
#include <string_view>

#include "board_renderer/window_fit.hpp"

namespace quillmoor::board_renderer {

// Window size, board name, forced redraw.
struct BoardState {
    Resolution size{0, 0};
    std::string name;
    bool force_redraw = false;
    friend bool operator==(const BoardState&, const BoardState&) = default;
};

// Undo-stack depth, whether an animation runs.
struct GameState {
    std::size_t depth = 0;
    bool animating = false;
    friend bool operator==(const GameState&, const GameState&) = default;
};

struct FramePlan {
    bool rebuild_static;
    bool rebuild_moving;
};

// Every animated frame rebuilds the moving geometry, and so does the first frame after a
// rebuild of the static one; otherwise only a change of key does.
// The board key is given in parts so that an unchanged board costs no copy of its name.
inline FramePlan plan_frame(const BoardState& previous_board, Resolution size, std::string_view name, bool force_redraw,
                            const GameState& previous_game, const GameState& game) {
    bool rebuild_static = previous_board.size != size || previous_board.name != name ||
                          previous_board.force_redraw != force_redraw;
    return {rebuild_static, rebuild_static || game.animating || !(game == previous_game)};
}

}  // namespace quillmoor::board_renderer
