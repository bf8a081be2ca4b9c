#pragma once
// One corner of a snake mesh triangle, as the snake program reads it. Three consecutive
// vertices form a triangle, counter-clockwise seen from outside.
#include <cstdint>

#include <glm/vec3.hpp>

#include "util/math.hpp"

namespace quillmoor::snake_rendering {

using util::Rgb;

// Outline codes of a corner: the shader darkens near the edges opposite the corners
// marked X and Y and toward the corner marked Z; NO_OUTLINE on all three never darkens.
inline constexpr Rgb BARY_X = {255, 0, 0};
inline constexpr Rgb BARY_Y = {0, 255, 0};
inline constexpr Rgb BARY_Z = {0, 0, 255};
inline constexpr Rgb NO_OUTLINE = {255, 255, 255};

struct Vertex {
    glm::vec3 position;  // world coordinates, one unit per cell, z up
    glm::vec3 normal;    // shading normal
    Rgb color;
    Rgb bary;  // outline code

    friend bool operator==(const Vertex&, const Vertex&) = default;

    // Declares "position", "normal", "color" and "bary" for the program.
    static void set_attrib_pointers(std::uint32_t program);
};

}  // namespace quillmoor::snake_rendering
