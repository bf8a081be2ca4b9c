#pragma once
// The snakes of one board state as an animation shows them, in one process-wide scratch
// list that is refilled (never freed) on every call.
#include <vector>

#include <glm/vec3.hpp>

#include "game/level.hpp"
#include "snake_rendering/animation.hpp"
#include "snake_rendering/vertex.hpp"

namespace quillmoor::snake_rendering {

// Every snake of `level` (the board state the animation belongs to), and the puff of a
// vanishing snake. The list stays valid until the next call.
const std::vector<Vertex>& vertices(const game::Level& level, const Animation& animation);

// The progress a blocked move is drawn at: the snake (the blocked one, reaching into the
// blocked cell) goes half a cell in and comes back as `t_offset` runs from ±1 to 0.
float bump_offset(float t_offset);

// A flat grey disc of 16 triangles facing up.
void draw_circle(std::vector<Vertex>& output, glm::vec3 center, float radius);

}  // namespace quillmoor::snake_rendering
