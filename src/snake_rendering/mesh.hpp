#pragma once
// One snake as triangles for the snake program: a tube of 12 points around each rib,
// coloured per triangle by its skin, with eyes, an open mouth with fangs, the rattle of
// the rattlesnake and the bulges of swallowed eggs. No GL here.
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "game/level.hpp"
#include "snake_rendering/animation.hpp"
#include "snake_rendering/vertex.hpp"

namespace quillmoor::snake_rendering {

// A point of a triangle strip and its normal.
using StripPoint = std::pair<glm::vec3, glm::vec3>;

// Appends the triangles of `snake`; a snake without cells adds nothing. `snake_index` is
// its place in the board's list (it picks the skins on "Reunion"); `movement` is the move
// being played, if any.
void snake_vertices(const Snake& snake, std::size_t snake_index, const game::Level& level,
                    const std::optional<MovementRecord>& movement, std::vector<Vertex>& output);

// One flat triangle: the face normal on every corner, no outline.
void push_tri(std::vector<Vertex>& output, glm::vec3 a, glm::vec3 b, glm::vec3 c, Rgb color);

// One triangle with a normal and an outline code per corner.
void push_tri_bary(std::vector<Vertex>& output, glm::vec3 a, glm::vec3 an, glm::vec3 b, glm::vec3 bn, glm::vec3 c,
                   glm::vec3 cn, Rgb color, const std::array<Rgb, 3>& baries);

// A triangle strip over the points, every other triangle flipped to stay counter-clockwise.
void push_tri_strip(std::vector<Vertex>& output, Rgb color, std::span<const StripPoint> points);

}  // namespace quillmoor::snake_rendering
