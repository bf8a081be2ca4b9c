#pragma once
// The board's overlays as vertex lists: selection brackets, the entry iris, the tutorial
// circle and the hint icons, and where each of them stands. Pure: the renderer uploads
// and draws what these build.
#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "board_renderer/boring_vertex.hpp"
#include "board_renderer/window_fit.hpp"
#include "game/level.hpp"
#include "snake_rendering/animation.hpp"

namespace quillmoor::board_renderer {

// The selected snake: its index and whether its head is the back head (first cell).
using Selection = std::pair<std::size_t, bool>;

// Four L-shaped corner brackets around `center`, counter-clockwise seen from above (48
// vertices).
std::array<BoringVertex, 48> selection_target_vertices(glm::vec3 center, float size, float thickness, float height,
                                                       float alpha);

// Where the selection marker stands this frame: on the selected head, sliding along a
// move or bumping towards a blocked cell; none while another snake moves, a snake
// vanishes, or the board is won, entered or left, or when the selection names no snake
// with a head and a neck.
std::optional<glm::vec3> selection_centre(const game::Level& level, Selection selection,
                                          const snake_rendering::Animation& animation);

// The iris of entering and leaving: a black ring around the goal snake's head whose
// opening grows with t, from covering the whole window at 0 to gone at 1. A triangle
// strip of 82 vertices; empty when the board has no goal snake with cells.
std::vector<BoringVertex> enter_vertices(const game::Level& level, const Fit& fit, float t);

// The tutorial's pointer: a light disc where the mouse would press and drag, or none
// once it has faded. Radius 0.16, a fan of 32 triangles.
std::vector<BoringVertex> tutorial_circle_vertices(const game::Level& level, float t);
std::vector<BoringVertex> circle_vertices(glm::vec3 center, float radius, float alpha);

// A square icon of half size `half` standing at `center`, as a triangle strip; `uv` is
// the icon's atlas rectangle (left, top, right, bottom).
std::array<BoringTexVertex, 4> icon_quad(glm::vec3 center, float half, std::array<float, 4> uv);

// Where the switch hint of "A Friend" stands: between the head and neck of the snake
// that the switch would select (snake 0 when nothing is selected), a little raised.
std::optional<glm::vec3> friend_hint_position(const game::Level& level, std::optional<Selection> selected);

}  // namespace quillmoor::board_renderer
