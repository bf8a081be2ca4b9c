#pragma once
// What the play controller needs of the board renderer: drawing one board state, the
// visible part of the board plane for laying out the buttons, and the cell under a window
// point. The game hands in the real renderer; tests hand in a fake and run without a window.
#include <cstddef>
#include <cstdint>

#include "board_renderer/window_fit.hpp"
#include "game/stack.hpp"
#include "snake_rendering/animation.hpp"

namespace quillmoor::game {

class BoardView {
public:
    virtual ~BoardView() = default;

    // Draws `level` as `animation` shows it; `depth` is the number of undo entries.
    virtual void render(const Level& level, const snake_rendering::Animation& animation, std::size_t depth,
                        bool force_redraw, Selection selected) = 0;
    // The visible part of the board plane, for laying out the buttons beside the board.
    virtual board_renderer::Fit whwh() = 0;
    // The cell under a window point (points, y downward) as last drawn.
    virtual Vec2 screen_to_world(std::int32_t x, std::int32_t y) = 0;
};

}  // namespace quillmoor::game
