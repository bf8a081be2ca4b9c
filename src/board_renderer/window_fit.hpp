#pragma once
// Fitting a board to the window: the visible world rectangle and the two projections.
// Pure functions of the board size and the window size in points.
#include <cstdint>

#include <glm/mat4x4.hpp>

#include "graphics/state.hpp"

namespace quillmoor::board_renderer {

using graphics::Resolution;

// The visible world rectangle: x from woff - 0.5 to woff - 0.5 + width, y from
// hoff - 0.5 to hoff - 0.5 + height. The board, enlarged by 8 % on its tighter side, is
// centred, with extra width on the right for the button column.
struct Fit {
    float width;
    float height;
    float woff;
    float hoff;
    float top_hoff;
};

// A window side of 0 (minimised) counts as 1 point, so nothing divides by zero.
Fit whwh(std::uint8_t board_width, std::uint8_t board_height, Resolution window);

// The board seen from the front and above, filling the window. Stops the game with
// "Aspects differed..." if the fit's shape does not match the window's.
glm::mat4 board_projection(std::uint8_t board_width, std::uint8_t board_height, Resolution window);

// The fixed view along the light for the shadow map.
glm::mat4 light_projection(std::uint8_t board_width, std::uint8_t board_height);

}  // namespace quillmoor::board_renderer
