#pragma once
// The unlit vertices of the board's overlays (selection brackets, entry iris, tutorial
// circle, hint icons). Positions are board units; colours are RGBA in 0..1.
#include <cstddef>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace quillmoor::board_renderer {

struct BoringVertex {
    glm::vec3 position;
    glm::vec4 color;
    static void set_attrib_pointers(std::uint32_t program);
};

struct BoringTexVertex {
    glm::vec3 position;
    glm::vec4 color;
    glm::vec2 uv;
    static void set_attrib_pointers(std::uint32_t program);
};

static_assert(offsetof(BoringVertex, color) == 12 && sizeof(BoringVertex) == 28);
static_assert(offsetof(BoringTexVertex, uv) == 28 && sizeof(BoringTexVertex) == 36);

}  // namespace quillmoor::board_renderer
