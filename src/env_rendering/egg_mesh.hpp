#pragma once
// The egg surface: 16 ribs around the long axis, each sampled at 11 points from the
// egg's origin (point 0) to its far end (point 10). The long axis runs along +x from
// 0.0 to 1.0 before scaling; the widest ring, radius about 0.37, lies near x = 0.6.
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "env_rendering/vertex.hpp"

namespace quillmoor::env_rendering::draw_eggs {

inline constexpr std::size_t RIBS = 16;
// The last point index of a rib: points run from 0 to POINTS.
inline constexpr std::size_t POINTS = 10;

// A point of the unit egg. Inner points of even ribs are shifted away from the middle,
// so neighbouring ribs zig-zag and the triangles between them alternate.
glm::vec3 vertex(std::size_t rib, std::size_t point);

// One egg triangle with corners (rib, point) scaled by 0.8 and placed at `center`, the
// egg's origin. Each corner carries the egg surface's unit normal there, so the egg is
// shaded round and its top is lit as brightly as a floor facing the sun.
void make_face(std::vector<Vertex>& vertices, glm::vec3 center, std::size_t r1, std::size_t p1, std::size_t r2,
               std::size_t p2, std::size_t r3, std::size_t p3, util::Rgb color);

}  // namespace quillmoor::env_rendering::draw_eggs
