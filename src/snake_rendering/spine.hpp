#pragma once
// The centre line of a snake's tube and its cross-sections ("ribs"), computed afresh for
// one snake in one frame. No GL here.
//
// A snake of `len` cells has 6 * len ribs, numbered from the tail (route index 0). Rib i
// lies in cell i / 6 at fraction (i mod 6) / 6 of that cell's stretch of spine, which
// runs from the midpoint with the cell before to the midpoint with the cell after.
// World coordinates: the centre of cell (x, y) is (x, y, 0), z points up; a route cell
// repeating the one before it (a snake diving into the goal) lies at z = -1.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "game/level.hpp"
#include "snake_rendering/animation.hpp"

namespace quillmoor::snake_rendering {

inline constexpr std::size_t RIBS_PER_CELL = 6;

// The local frame of one rib.
struct SpineFrame {
    glm::vec3 loc;     // the point on the spine
    glm::vec3 normal;  // sideways, to the snake's right seen from above
    glm::vec3 up;      // (0, 0, 1) on the floor, tilted where the snake dives; not unit
};

// Route index i, extended in a straight line past both ends. The route must not be empty.
Vec2 extraproute(std::span<const Vec2> route, std::int32_t i);

// The frame of rib `rib`; `mouth_open` (0 to 1) shortens the head. A rib position that is
// not a finite number is fatal.
SpineFrame snakepoint(const Snake& snake, std::size_t rib, float mouth_open,
                      const std::optional<MovementRecord>& movement);

// Radius of rib i of a snake of `length` ribs: tail taper (or back head), body, neck and
// head; never negative.
float rib_width(std::size_t i, std::size_t length, bool double_headed);

// The radius of every rib of the snake, blending the old length's profile into the new
// one while a move that ate an egg is played. `widths` is refilled, keeping its storage.
void rib_widths(const Snake& snake, const std::optional<MovementRecord>& movement, std::vector<float>& widths);

// How far the front head (`forward`) or the back head is open, 0 to 1, from the eggs in
// front of it, under it and just swallowed.
float is_mouth_open(const Snake& snake, const game::Level& level, bool forward, float t_offset);

}  // namespace quillmoor::snake_rendering
