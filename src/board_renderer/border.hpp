#pragma once
// The patterned ground that fills the window around a board, in the setting's border
// colours and pattern. It reaches from the board's edge to the visible area's left and
// right edges and half a cell beyond its bottom and top.
#include <array>

#include "board_renderer/window_fit.hpp"
#include "env_rendering/vertex.hpp"
#include "game/level.hpp"

namespace quillmoor::board_renderer {

// The border of an ordinary board: 8 triangles.
std::array<env_rendering::TexturedVertex, 24> textured_vertices(const game::Level& level, const Fit& fit);

// The border of "Reunion": 18 triangles, each setting's region continuing its floor region.
std::array<env_rendering::TexturedVertex, 54> reunion_textured_vertices(const game::Level& level, const Fit& fit);

}  // namespace quillmoor::board_renderer
