#pragma once
// The two environment vertex types, laid out as the GPU reads them.
//
// Units are board units: cell (x, y) is centred at (x, y, 0), z grows up out of the floor.
// Normals reach the shaders unnormalised, so their length scales the diffuse light.
// Colours are (red, green, blue) bytes; the shaders see them as 0.0 to 1.0.
#include <cstddef>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "env_rendering/pattern.hpp"
#include "util/math.hpp"

namespace quillmoor::env_rendering {

// A lit surface point with one colour ("position", "normal", "color1").
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    util::Rgb color;
    friend bool operator==(const Vertex&, const Vertex&) = default;
    // GPU layout, declared against a program (vertex_layout.cpp).
    static void set_attrib_pointers(std::uint32_t program);
};

// A lit surface point whose colour mixes `vertex.color` and `color2` by a pattern
// ("color2", "uv", "pattern" besides the three of `Vertex`).
struct TexturedVertex {
    Vertex vertex;
    util::Rgb color2;
    glm::vec2 uv;
    Pattern pattern;
    friend bool operator==(const TexturedVertex&, const TexturedVertex&) = default;
    // The pattern fields are declared only where the textured program reads them (not ES2).
    static void set_attrib_pointers(std::uint32_t program);
};

static_assert(offsetof(Vertex, normal) == 12 && offsetof(Vertex, color) == 24 && sizeof(Vertex) == 28);
static_assert(offsetof(TexturedVertex, color2) == 28 && offsetof(TexturedVertex, uv) == 32 &&
              offsetof(TexturedVertex, pattern) == 40 && sizeof(TexturedVertex) == 44);

}  // namespace quillmoor::env_rendering
