#pragma once
// The triangle, quad and floor-cell builders every environment mesh uses. They only
// append to a list the caller owns. A triangle is front-facing when its corners run
// counter-clockwise seen from the side it faces; back faces are culled.
#include <vector>

#include <glm/vec3.hpp>

#include "env_rendering/vertex.hpp"
#include "util/vec2.hpp"

namespace quillmoor::env_rendering {

// One flat-shaded triangle whose corners carry their own colours.
void draw_tri_colored(std::vector<Vertex>& vertices, glm::vec3 a, glm::vec3 b, glm::vec3 c, util::Rgb color_a,
                      util::Rgb color_b, util::Rgb color_c);

// One flat-shaded triangle of one colour.
void draw_tri(std::vector<Vertex>& vertices, glm::vec3 a, glm::vec3 b, glm::vec3 c, util::Rgb color);

// The triangles (a, b, c) and (a, c, d).
void draw_quad(std::vector<Vertex>& vertices, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, util::Rgb color);

// The upward-facing square of one floor cell, six vertices. Every caller passes padding
// 0.0; a padding insets the left and bottom edges only.
void draw_rect(std::vector<Vertex>& vertices, util::Vec2 cell, util::Rgb color, float padding);

}  // namespace quillmoor::env_rendering
